/*
 * Folds a list of points into the rectangle around them in one pass, with y growing upward, so the
 * top takes the largest y and the bottom the smallest.
 */
#include "model/handlers/points_bounding_box.h"

#include <algorithm>
#include <limits>

namespace vidadi {

FixedRect PointsBoundingBox(const FixedPoint* points, std::int32_t count) {
  constexpr Fixed kMost = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
  constexpr Fixed kLeast = Fixed::FromRaw(std::numeric_limits<std::int32_t>::min());
  // Each side starts at the far extreme, so the first point replaces all four: (2, 5) alone gives
  // left = right = 2 and top = bottom = 5.
  FixedRect box{.left = kMost, .top = kLeast, .right = kLeast, .bottom = kMost};
  for (std::int32_t i = 0; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.right = std::max(box.right, points[i].x);
    box.top = std::max(box.top, points[i].y);
    box.bottom = std::min(box.bottom, points[i].y);
  }
  return box;
}

}  // namespace vidadi
