#include "core/geometry/double_rect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/host/host_error.h"

namespace vidadi {

DoubleRect& DoubleRect::Normalize() {
  // By value: minmax answers references into the members being assigned.
  const std::pair<double, double> y = std::minmax(bottom, top);
  const std::pair<double, double> x = std::minmax(left, right);
  bottom = y.first;
  top = y.second;
  left = x.first;
  right = x.second;
  return *this;
}

double DoubleRect::GetWidth() const { return std::abs(right - left); }
double DoubleRect::GetHeight() const { return std::abs(top - bottom); }
DoublePoint DoubleRect::GetCenter() const { return {(left + right) * 0.5, (bottom + top) * 0.5}; }

DoubleRect& DoubleRect::Offset(double dx, double dy) { return OffsetX(dx).OffsetY(dy); }

DoubleRect& DoubleRect::OffsetX(double dx) {
  left += dx;
  right += dx;
  return *this;
}

DoubleRect& DoubleRect::OffsetY(double dy) {
  bottom += dy;
  top += dy;
  return *this;
}

DoubleRect& DoubleRect::Inset(double dx, double dy) {
  left += dx;
  right -= dx;
  bottom += dy;
  top -= dy;
  return *this;
}

DoubleRect& DoubleRect::Outset(double dx, double dy) { return Inset(-dx, -dy); }

void DoubleRect::MarginsWithin(const DoubleRect& outer, DoubleRect& margins) const {
  margins = {.bottom = bottom - outer.bottom,
             .left = left - outer.left,
             .right = outer.right - right,
             .top = outer.top - top};
}

DoubleRect& DoubleRect::InsetByMargins(const DoubleRect& m) {
  bottom += m.bottom;
  left += m.left;
  right -= m.right;
  top -= m.top;
  return *this;
}

DoubleRect& DoubleRect::OutsetByMargins(const DoubleRect& m) {
  bottom -= m.bottom;
  left -= m.left;
  right += m.right;
  top += m.top;
  return *this;
}

bool DoubleRect::Contains(const DoubleRect& o) const {
  return o.left >= left && o.right <= right && o.bottom >= bottom && o.top <= top;
}

bool DoubleRect::ContainsPoint(const DoublePoint& p) const {
  return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
}

void DoubleRect::UnionOf(const DoubleRect& o, DoubleRect& out) const {
  out = {.bottom = std::min(bottom, o.bottom),
         .left = std::min(left, o.left),
         .right = std::max(right, o.right),
         .top = std::max(top, o.top)};
}

bool DoubleRect::Intersect(const DoubleRect& other, DoubleRect& out) const {
  DoubleRect a = *this;
  DoubleRect b = other;
  a.Normalize();
  b.Normalize();
  out = {.bottom = std::max(a.bottom, b.bottom),
         .left = std::max(a.left, b.left),
         .right = std::min(a.right, b.right),
         .top = std::min(a.top, b.top)};
  return out.bottom < out.top && out.left < out.right;
}

bool DoubleRect::IsNearBottomEdge(const DoublePoint& p, double t) const {
  return std::abs(p.y - bottom) < t && left <= p.x && p.x <= right;
}
bool DoubleRect::IsNearTopEdge(const DoublePoint& p, double t) const {
  return std::abs(p.y - top) < t && left <= p.x && p.x <= right;
}
bool DoubleRect::IsNearLeftEdge(const DoublePoint& p, double t) const {
  return std::abs(p.x - left) < t && bottom <= p.y && p.y <= top;
}
bool DoubleRect::IsNearRightEdge(const DoublePoint& p, double t) const {
  return std::abs(p.x - right) < t && bottom <= p.y && p.y <= top;
}

bool DoubleRect::ClampPoint(DoublePoint& p) const {
  if (ContainsPoint(p)) return false;
  p.x = std::clamp(p.x, left, right);
  p.y = std::clamp(p.y, bottom, top);
  return true;
}

namespace {
/// The fraction of the way from start to end at which one coordinate meets
/// its bounds; 1 when the segment does not move in that coordinate.
double FractionWithin(double start, double end, double low, double high) {
  const double delta = end - start;
  if (delta == 0) return 1;
  const double limit = end < low ? low : std::min(high, end);
  return (limit - start) / delta;
}
}  // namespace

bool DoubleRect::ClipSegmentEnd(const DoublePoint& start, DoublePoint& end) const {
  if (!ContainsPoint(start))
    RaiseHostError(kErrBadParameter, "the segment starts outside the rectangle");
  if (ContainsPoint(end)) return false;
  const double f = std::min(FractionWithin(start.x, end.x, left, right),
                            FractionWithin(start.y, end.y, bottom, top));
  end = {start.x + f * (end.x - start.x), start.y + f * (end.y - start.y)};
  return true;
}

DoubleRect& DoubleRect::Rotate(int angle) {
  DoublePoint lowerLeft;
  DoublePoint upperRight;
  switch (angle) {
    case 0:
      return *this;
    case 180:
      lowerLeft = RotateDoublePoint({right, top}, angle);
      upperRight = RotateDoublePoint({left, bottom}, angle);
      break;
    case 270:
      lowerLeft = RotateDoublePoint({right, bottom}, angle);
      upperRight = RotateDoublePoint({left, top}, angle);
      break;
    case 90:
      lowerLeft = RotateDoublePoint({left, top}, angle);
      upperRight = RotateDoublePoint({right, bottom}, angle);
      break;
    default:
      RaiseHostError(kErrBadParameter, "a rotation that is not a multiple of 90 degrees");
  }
  *this = {.bottom = lowerLeft.y, .left = lowerLeft.x, .right = upperRight.x, .top = upperRight.y};
  return *this;
}

}  // namespace vidadi
