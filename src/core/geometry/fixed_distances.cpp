#include "core/geometry/fixed_distances.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"

namespace vidadi {
namespace {

constexpr double kDegenerateLength = 1e-30;

Fixed Abs(Fixed value) { return value.raw < 0 ? -value : value; }

}  // namespace

Fixed FixedHypot(Fixed x, Fixed y) {
  return FixedFromDouble(std::hypot(DoubleFromFixed(x), DoubleFromFixed(y)));
}

Fixed FixedMulDiv(Fixed a, Fixed b, Fixed c) {
  return FixedFromDouble(DoubleFromFixed(a) * DoubleFromFixed(b) / DoubleFromFixed(c));
}

double PointSegmentDistance(double ax, double ay, double bx, double by, double px, double py) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length = dx * dx + dy * dy;
  if (std::abs(length) <= kDegenerateLength) return std::hypot(px - ax, py - ay);
  const double t = (dx * (px - ax) + dy * (py - ay)) / length;
  if (t < 0) return std::hypot(px - ax, py - ay);
  if (t > 1) return std::hypot(px - bx, py - by);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

Fixed FixedPointLineDistance(const FixedPoint& a, const FixedPoint& b, const FixedPoint& p) {
  return FixedFromDouble(PointSegmentDistance(DoubleFromFixed(a.x), DoubleFromFixed(a.y),
                                              DoubleFromFixed(b.x), DoubleFromFixed(b.y),
                                              DoubleFromFixed(p.x), DoubleFromFixed(p.y)));
}

bool FixedQuadContainsPoint(const FixedQuad& quad, const FixedPoint& p) {
  // The outline runs upper left, upper right, lower right, lower left.
  const std::array<FixedPoint, 4> outline{quad.p0, quad.p1, quad.p3, quad.p2};
  const auto f = [](Fixed v) { return static_cast<float>(DoubleFromFixed(v)); };
  // A quad without area (all corners on a line or one point) holds nothing;
  // the edge test alone would let every point in.
  double twiceArea = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const FixedPoint& u = outline[i];
    const FixedPoint& w = outline[(i + 1) % outline.size()];
    twiceArea +=
        DoubleFromFixed(u.x) * DoubleFromFixed(w.y) - DoubleFromFixed(w.x) * DoubleFromFixed(u.y);
  }
  if (std::abs(twiceArea) <= kDegenerateLength) return false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const FixedPoint& u = outline[i];
    const FixedPoint& w = outline[(i + 1) % outline.size()];
    const float dot = (f(w.x) - f(u.x)) * (f(p.x) - f(u.x)) + (f(w.y) - f(u.y)) * (f(p.y) - f(u.y));
    if (dot < 0) return false;
  }
  return true;
}

Fixed FixedApproxDistance(Fixed dx, Fixed dy) {
  const Fixed x = Abs(dx);
  const Fixed y = Abs(dy);
  return x + y - Fixed::FromRaw(std::min(x, y).raw >> 1);
}

Fixed FixedNearestPointOnSegment(const FixedPoint& a, const FixedPoint& b, const FixedPoint& p,
                                 FixedPoint& q) {
  // In doubles: a squared length in 16.16 overflows past about 181 points.
  const double dx = DoubleFromFixed(b.x) - DoubleFromFixed(a.x);
  const double dy = DoubleFromFixed(b.y) - DoubleFromFixed(a.y);
  const double length = dx * dx + dy * dy;
  if (length == 0) {
    q = a;
  } else {
    const double t = ((DoubleFromFixed(p.x) - DoubleFromFixed(a.x)) * dx +
                      (DoubleFromFixed(p.y) - DoubleFromFixed(a.y)) * dy) /
                     length;
    if (t < 0)
      q = a;
    else if (t <= 1)
      q = {FixedFromDouble(DoubleFromFixed(a.x) + t * dx),
           FixedFromDouble(DoubleFromFixed(a.y) + t * dy)};
    else
      q = b;
  }
  return FixedApproxDistance(p.x - q.x, p.y - q.y);
}

}  // namespace vidadi
