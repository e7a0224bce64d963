#pragma once
// CPDCircle: the "Circle" annotation, an ellipse inscribed in its inner
// rectangle; CPDCircleImplFactory makes and wraps them for the annotation factory.

#include <memory>

#include "types/shapes/closed_shape_impl.h"

namespace vidadi {

class CPDCircle : public CPDClosedShapeImpl {
 public:
  CPDCircle(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDCircle(std::int32_t pageHint, PDAnnot handle);

  /// From the ellipse's normalised equation: 0 on the outline (and inside
  /// when filled), less the largest "RD" margin, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
};

using CPDCircleImplFactory = CPDClosedShapeImplFactory<CPDCircle>;

}  // namespace vidadi
