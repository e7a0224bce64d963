#pragma once
// CPDSquare: the "Square" annotation, a rectangle in its inner rectangle;
// CPDSquareImplFactory makes and wraps them for the annotation factory.

#include <memory>

#include "types/shapes/closed_shape_impl.h"

namespace vidadi {

class CPDSquare : public CPDClosedShapeImpl {
 public:
  CPDSquare(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDSquare(std::int32_t pageHint, PDAnnot handle);

  /// 0 inside a filled square; else the distance to the nearest side less
  /// the largest "RD" margin, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
};

using CPDSquareImplFactory = CPDClosedShapeImplFactory<CPDSquare>;

}  // namespace vidadi
