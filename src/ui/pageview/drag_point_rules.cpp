#include "ui/pageview/drag_point_rules.h"

#include <cmath>
#include <numbers>

namespace vidadi {

namespace {

constexpr double kEighth = std::numbers::pi / 8;

double SignOf(double offset) { return offset < 0 ? -1 : 1; }

}  // namespace

DoublePoint SquareFromAnchor(const DoublePoint& anchor, const DoublePoint& point) {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  const double side = std::min(std::abs(dx), std::abs(dy));
  return {anchor.x + SignOf(dx) * side, anchor.y + SignOf(dy) * side};
}

DoublePoint NearestEighthFromAnchor(const DoublePoint& anchor, const DoublePoint& point) {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  const double theta = std::atan2(dy, dx);
  const double magnitude = std::abs(theta);
  // Each sector is open at its lower and closed at its upper end.
  const bool horizontal =
      (theta > -kEighth && theta <= kEighth) || magnitude > 7 * kEighth || theta == -7 * kEighth;
  if (horizontal) return {point.x, anchor.y};
  const bool vertical = (theta > 3 * kEighth && theta <= 5 * kEighth) ||
                        (theta > -5 * kEighth && theta <= -3 * kEighth);
  if (vertical) return {anchor.x, point.y};
  const double side = std::trunc(std::hypot(dx, dy) / std::numbers::sqrt2);
  const double sx = std::abs(theta) > 4 * kEighth ? -1 : 1;
  const double sy = theta > 0 ? 1 : -1;
  return {anchor.x + sx * side, anchor.y + sy * side};
}

DoublePoint NearestAxisFromAnchor(const DoublePoint& anchor, const DoublePoint& point) {
  const double octant =
      std::floor(std::atan2(anchor.y - point.y, anchor.x - point.x) / (2 * kEighth) + 0.5);
  if (octant == 2 || octant == -2) return {anchor.x, point.y};
  return {point.x, anchor.y};
}

}  // namespace vidadi
