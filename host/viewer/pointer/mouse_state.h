#pragma once
// The mouse as the last event left it. Page views report presses, moves,
// releases and Escape here as they come; the tables answer from it
// (VerdView.IsMouseStillDown, GetMousePosition, LastPointerEventTime) without waiting or running
// the event loop. Main thread only.

#include <QPointF>

#include <cstdint>

#include "verd_types.h"

namespace verdant {

class MouseState {
 public:
  // `timeMs` is the event's own time stamp.
  static void Pressed(VXPageView view, QPointF at, std::int16_t modifiers, std::uint64_t timeMs);
  static void Moved(VXPageView view, QPointF at, std::uint64_t timeMs);
  static void Released(VXPageView view, QPointF at, std::uint64_t timeMs);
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
  /// The time stamp of the last press, move or release; 0 before the first.
  static std::uint64_t timeMs();
};

}  // namespace verdant
