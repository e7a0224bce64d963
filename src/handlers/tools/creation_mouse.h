#pragma once
// The mouse as a creation strategy reads it while it runs inside the tool's
// click callback: each poll runs the host's event loop once and tells
// whether the button went down or up since the last one, and where the
// pointer is in device pixels of the page view.

#include "double_point.h"
#include "verd_types.h"

namespace vidadi {

enum class CreationEvent : int {
  kNone = 0,
  kPress = 1,
  kRelease = 2,
  kDoublePress = 4,
  kContextClick = 5,
  kMoved = 9,
};

class CreationMouse {
 public:
  /// A run starts inside a press: the button is down.
  explicit CreationMouse(VXPageView pageView) : pageView_(pageView) {}

  /// Polls once: kPress, kRelease or kNone; where() is then up to date.
  CreationEvent Poll();
  const DoublePoint& where() const { return where_; }
  /// A context click in the page view since the last poll, once; `at` is
  /// where, in device pixels.
  bool TakeContextClick(DoublePoint& at) const;
  /// Whether the user pressed Escape since the click began.
  static bool Cancelled();

 private:
  VXPageView pageView_;
  bool down_ = true;
  DoublePoint where_;
};

}  // namespace vidadi
