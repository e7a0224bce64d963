/*
 * Measures how far a point lies from a rectangle's sides, with the inner rectangle, fill and
 * margin taken from the base class.
 */
#include "types/shapes/pd_square.h"

#include <algorithm>

#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_rect_ops.h"

namespace vidadi {

CPDSquare::CPDSquare(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDClosedShapeImpl(ClosedShape::kSquare, doc, rect, subtype) {}

CPDSquare::CPDSquare(std::int32_t pageHint, PDAnnot handle)
    : CPDClosedShapeImpl(ClosedShape::kSquare, pageHint, handle) {}

Fixed CPDSquare::DistanceToPoint(const FixedPoint& point) {
  FixedRect r{};
  GetInnerRect(&r);
  if (HasFill() && FixedRectContainsPoint(r, point)) return Fixed{};
  const FixedPoint tl{r.left, r.top}, tr{r.right, r.top}, bl{r.left, r.bottom},
      br{r.right, r.bottom};
  // Points inside get here too when there is no fill: the centre of a 100 by 40 rectangle is 20
  // from its nearest sides, and a margin of 2 leaves 18.
  const Fixed nearest =
      std::min({FixedPointLineDistance(tl, tr, point), FixedPointLineDistance(tr, br, point),
                FixedPointLineDistance(br, bl, point), FixedPointLineDistance(bl, tl, point)});
  return std::max(nearest - LargestMargin(), Fixed{});
}

}  // namespace vidadi
