#pragma once
// What a creation strategy makes of the page view's pointer events.

namespace vidadi {

enum class CreationEvent : int {
  kNone = 0,
  kPress = 1,
  kRelease = 2,
  kDoublePress = 4,
  kContextClick = 5,
  kMoved = 9,
};

}  // namespace vidadi
