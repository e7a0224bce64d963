#pragma once
// CPDCircle: the "Circle" annotation, an ellipse inscribed in its inner
// rectangle; CPDCircleImplFactory makes and wraps them for the annotation factory.

#include <memory>

#include "model/impl/pd_annot_impl_factory.h"
#include "types/shapes/closed_shape_impl.h"
#include "types/shapes/closed_shape_tools.h"

namespace vidadi {

class CPDCircle : public CPDClosedShapeImpl {
 public:
  CPDCircle(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDCircle(std::int32_t pageHint, PDAnnot handle);

  /// From the ellipse's normalised equation: 0 on the outline (and inside
  /// when filled), less the largest "RD" margin, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
};

class CPDCircleImplFactory : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                     PDAnnot handle) override;
};

// For the Circle tool.
void GetCircleToolDefaults(BorderEffectRec& effect, BorderStyleRec& border, ColorValue& fill,
                           ColorValue& stroke);
void DrawCircleShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                     CContentStreamWriter& writer, const ColorValue& fill, const ColorValue& stroke,
                     const DoubleRect& rect);
void DrawCircleWithDefaults(CContentStreamWriter& writer, const DoubleRect& rect);
void DrawCircleCreationFeedback(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                                CContentStreamWriter& writer);
void DrawCircleOutline(CContentStreamWriter& writer, const DoubleRect& rect);
void MakeCircleProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                          CAgg& props);

}  // namespace vidadi
