/*
 * Converts points, rectangles and quads side by side through two scalar functions, which call the
 * host's support table and so need it filled in. The Assign members forward to the free functions
 * and return the object itself.
 */
#include "core/geometry/geometry_conversions.h"

#include "core/host/host_tables.h"

namespace vidadi {

double DoubleFromFixed(Fixed value) { return gHost.support->FixedToFloat(value); }

Fixed FixedFromDouble(double value) {
  // From 256 upwards a float's steps are wider than 1/65536, so the lowest fraction bits can be
  // lost here.
  return gHost.support->FloatToFixed(static_cast<float>(value));
}

void DoublePointFromFixedPoint(DoublePoint& out, const FixedPoint& point) {
  out = {DoubleFromFixed(point.x), DoubleFromFixed(point.y)};
}

DoublePoint& DoublePoint::AssignFixedPoint(const FixedPoint& point) {
  DoublePointFromFixedPoint(*this, point);
  return *this;
}

FixedPoint FixedPointFromDoublePoint(const DoublePoint& point) {
  return {FixedFromDouble(point.x), FixedFromDouble(point.y)};
}

void DoubleRectFromFixedRect(DoubleRect& out, const FixedRect& rect) {
  // Designated initialisers must follow declaration order, hence bottom first here but left first
  // for FixedRect.
  out = {.bottom = DoubleFromFixed(rect.bottom),
         .left = DoubleFromFixed(rect.left),
         .right = DoubleFromFixed(rect.right),
         .top = DoubleFromFixed(rect.top)};
}

DoubleRect& DoubleRect::AssignFixedRect(const FixedRect& rect) {
  DoubleRectFromFixedRect(*this, rect);
  return *this;
}

FixedRect FixedRectFromDoubleRect(const DoubleRect& rect) {
  return {.left = FixedFromDouble(rect.left),
          .top = FixedFromDouble(rect.top),
          .right = FixedFromDouble(rect.right),
          .bottom = FixedFromDouble(rect.bottom)};
}

FixedQuad FixedQuadFromDoubleRect(const DoubleRect& rect) {
  // Each side is converted once, so corners that share a side match exactly.
  const FixedRect r = FixedRectFromDoubleRect(rect);
  return {.p0 = {r.left, r.top},
          .p1 = {r.right, r.top},
          .p2 = {r.left, r.bottom},
          .p3 = {r.right, r.bottom}};
}

}  // namespace vidadi
