/*
 * Computes an insertion caret's rectangle and rotation from the two ends of a line. The caret is
 * laid out upright around the origin from the line's length, turned by quarter turns, moved to the
 * foot and then boxed.
 */
#include "handlers/markup/caret_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vidadi {

namespace {

constexpr double kHalfWidth = 0.35;  // of the line's length, each side
constexpr double kHeight = 0.55;
constexpr int kQuarter = 90;
constexpr int kWhole = 360;

}  // namespace

CaretPlace CaretRectFromLine(const FixedPoint& top, const FixedPoint& foot) {
  const double x0 = top.x.ToDouble();
  const double y0 = top.y.ToDouble();
  const double x1 = foot.x.ToDouble();
  const double y1 = foot.y.ToDouble();
  const double length = Fixed::FromDouble(std::hypot(x1 - x0, y1 - y0)).ToDouble();
  const double a = kHalfWidth * length;
  const double b = kHeight * length;
  // The line's direction from its foot up, snapped to quarter turns: an
  // upright line turns the caret by 0.
  const double degrees = std::atan2(y0 - y1, x1 - x0) * 180 / std::numbers::pi;
  // The x difference runs from top to foot, which mirrors the angle; subtracting from 360 below
  // undoes that. Upright: 90 + 315 = 405, wrapped to 45, sector 0, rotation 0. Top to the left of
  // the foot: 0 + 315, sector 3, rotation 90.
  const int sector =
      static_cast<int>(std::fmod(std::fmod(degrees + 315, kWhole) + kWhole, kWhole)) / kQuarter;
  const int rotation = (kWhole - sector * kQuarter) % kWhole;
  const double turn = rotation * std::numbers::pi / 180;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  const std::array<std::array<double, 2>, 4> corners{{{-a, b}, {a, b}, {-a, 0}, {a, 0}}};
  double left = 1e300, right = -1e300, low = 1e300, high = -1e300;
  for (const auto& [x, y] : corners) {
    // Rounding to a millionth removes the residue that cos and sin leave at quarter turns. With
    // foot (100, 200) and top (100, 220) the box spans 93 to 107 across and 200 to 211 upward.
    const double u = std::round((x * c - y * s) * 1e6) / 1e6 + x1;
    const double v = std::round((x * s + y * c) * 1e6) / 1e6 + y1;
    left = std::min(left, u);
    right = std::max(right, u);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  CaretPlace place;
  place.rect = {Fixed::FromDouble(left), Fixed::FromDouble(high), Fixed::FromDouble(right),
                Fixed::FromDouble(low)};
  place.rotation = rotation;
  return place;
}

}  // namespace vidadi
