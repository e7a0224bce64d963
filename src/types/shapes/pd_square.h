#pragma once
// CPDSquare: the "Square" annotation, a rectangle in its inner rectangle;
// CPDSquareImplFactory makes and wraps them for the annotation factory.

#include <memory>

#include "model/impl/pd_annot_impl_factory.h"
#include "types/shapes/closed_shape_impl.h"
#include "types/shapes/closed_shape_tools.h"

namespace vidadi {

class CPDSquare : public CPDClosedShapeImpl {
 public:
  CPDSquare(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDSquare(std::int32_t pageHint, PDAnnot handle);

  /// 0 inside a filled square; else the distance to the nearest side less
  /// the largest "RD" margin, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
};

class CPDSquareImplFactory : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                     PDAnnot handle) override;
};

// For the Square tool.
void GetSquareToolDefaults(BorderEffectRec& effect, BorderStyleRec& border, ColorValue& fill,
                           ColorValue& stroke);
void DrawSquareShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                     CContentStreamWriter& writer, const ColorValue& fill, const ColorValue& stroke,
                     const DoubleRect& rect);
void DrawSquareWithDefaults(CContentStreamWriter& writer, const DoubleRect& rect);
void DrawSquareCreationFeedback(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                                CContentStreamWriter& writer);
void DrawSquareOutline(CContentStreamWriter& writer, const DoubleRect& rect);
void MakeSquareProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                          CAgg& props);

}  // namespace vidadi
