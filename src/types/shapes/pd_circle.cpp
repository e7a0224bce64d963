/*
 * Estimates how far a point lies from an ellipse, using the inner rectangle, fill and margin that
 * the base class supplies.
 */
#include "types/shapes/pd_circle.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/geometry_conversions.h"

namespace vidadi {

CPDCircle::CPDCircle(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDClosedShapeImpl(ClosedShape::kCircle, doc, rect, subtype) {}

CPDCircle::CPDCircle(std::int32_t pageHint, PDAnnot handle)
    : CPDClosedShapeImpl(ClosedShape::kCircle, pageHint, handle) {}

Fixed CPDCircle::DistanceToPoint(const FixedPoint& point) {
  FixedRect r{};
  GetInnerRect(&r);
  const auto half = [](Fixed a, Fixed b) { return Fixed::FromRaw((a.raw + b.raw) / 2); };
  const double cx = DoubleFromFixed(half(r.left, r.right));
  const double cy = DoubleFromFixed(half(r.top, r.bottom));
  // Adding the negated side makes half() return half the width: sides at 50 and 150 give 50.
  const double a = DoubleFromFixed(half(r.right, -r.left));
  const double b = DoubleFromFixed(half(r.top, -r.bottom));
  const double dx = DoubleFromFixed(point.x) - cx;
  const double dy = DoubleFromFixed(point.y) - cy;
  // Zero on the ellipse, negative inside, positive outside.
  double d = std::pow(b * b * dx * dx + a * a * dy * dy, 0.25) - std::sqrt(a * b);
  // Example: with both half-axes 50, a point 72 from the centre gives 60 - 50 = 10, so `d` grows
  // with the distance but is not the true 22. With a fill, the negative `d` of an inside point
  // stands and the maximum below turns it into 0.
  if (!HasFill()) d = std::abs(d);
  return std::max(FixedFromDouble(d) - LargestMargin(), Fixed{});
}

}  // namespace vidadi
