#pragma once
// The mouse as the last event left it. Page views report presses, moves,
// releases and Escape here as they come; the tables answer from it
// (VerdView.IsMouseStillDown, GetMousePosition) without waiting or running
// the event loop. Main thread only.

#include <QPointF>

#include <cstdint>

#include "verd_types.h"

namespace verdant {

class MouseState {
 public:
  static void Pressed(VXPageView view, QPointF at, std::int16_t modifiers);
  static void Moved(VXPageView view, QPointF at);
  static void Released(VXPageView view, QPointF at);
  static void EscapePressed();
  /// A right-button press while a tracker holds the pointer.
  static void ContextPressed(VXPageView view, QPointF at);
  /// The pending context press in the view, once; false when none.
  static bool TakeContextPress(VXPageView view, QPointF& at);
  static void ModifiersChanged(std::int16_t modifiers);

  static bool down();
  static QPointF position();
  static VXPageView view();
  static std::int16_t modifiers();
  static bool cancelled();
};

}  // namespace verdant
