/*
 * Snaps a dragged point relative to its anchor, to a square or to one of eight directions.
 */
#include "drag_steps.h"

#include <cmath>
#include <numbers>

namespace vidadi {

namespace {
double SignOf(double offset) { return offset < 0 ? -1.0 : 1.0; }
}  // namespace

DoublePoint SquareStep(const DoublePoint& anchor, const DoublePoint& point) {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  // From (0, 0), the point (30, -12) has a side of 12 and becomes (12, -12).
  const double side = std::min(std::abs(dx), std::abs(dy));
  return {anchor.x + SignOf(dx) * side, anchor.y + SignOf(dy) * side};
}

DoublePoint EighthStep(const DoublePoint& anchor, const DoublePoint& point) {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return point;
  // Sectors of 45 degrees centred on the directions; a boundary belongs to
  // the sector below it.
  const double eighth = std::numbers::pi / 4;
  const long sector = std::lround(std::ceil(std::atan2(dy, dx) / eighth - 0.5));
  // The remainder can be negative, so 8 is added: straight up in device space is sector -2 and
  // becomes 6.
  switch ((sector % 8 + 8) % 8) {
    case 0:
    case 4:
      return {point.x, anchor.y};
    case 2:
    case 6:
      return {anchor.x, point.y};
    default: {
      // From (0, 0), the point (30, 20) falls in sector 1 at a length of about 36.06; divided by
      // the root of two that is about 25.5, so it becomes (25, 25).
      const double side = std::floor(length / std::numbers::sqrt2);
      return {anchor.x + SignOf(dx) * side, anchor.y + SignOf(dy) * side};
    }
  }
}

}  // namespace vidadi
