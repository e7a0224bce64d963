#pragma once
// The mouse as the tools poll it inside their click callbacks. Page views
// report presses, moves, releases and Escape here; a poll runs one step of
// the event loop, so the window keeps painting and auto-scrolling, while
// closing, idle procedures and new presses wait until no poll is under
// way. Main thread only.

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
  /// A right-button press while a click callback polls.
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

/// One step of the event loop; answers whether the button is still down,
/// or was pressed since the last poll (so a quick click is not missed).
bool PollMouseStillDown();

/// Whether a poll is under way: closing, idle work and presses wait.
bool MousePolling();

/// Counts a stretch in which the tools may poll (a click callback).
class StMouseClick {
 public:
  StMouseClick();
  ~StMouseClick();
  StMouseClick(const StMouseClick&) = delete;
  StMouseClick& operator=(const StMouseClick&) = delete;
};

}  // namespace verdant
