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
  const Fixed nearest =
      std::min({FixedPointLineDistance(tl, tr, point), FixedPointLineDistance(tr, br, point),
                FixedPointLineDistance(br, bl, point), FixedPointLineDistance(bl, tl, point)});
  return std::max(nearest - LargestMargin(), Fixed{});
}

std::unique_ptr<CPDAnnotImpl> CPDSquareImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                         CAgg& props) {
  auto impl = std::make_unique<CPDSquare>(doc, NewShapeRect(props), subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  return impl;
}

std::unique_ptr<CPDAnnotImpl> CPDSquareImplFactory::Wrap(SXAtom, std::int32_t pageHint,
                                                         PDAnnot handle) {
  return std::make_unique<CPDSquare>(pageHint, handle);
}

void GetSquareToolDefaults(BorderEffectRec& effect, BorderStyleRec& border, ColorValue& fill,
                           ColorValue& stroke) {
  const ShapeToolStyle style = GetShapeToolDefaults(ClosedShape::kSquare);
  effect = style.effect;
  border = style.border;
  fill = style.fill;
  stroke = style.stroke;
}

void DrawSquareShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                     CContentStreamWriter& writer, const ColorValue& fill, const ColorValue& stroke,
                     const DoubleRect& rect) {
  DrawShapeWithStyle(ClosedShape::kSquare, {effect, border, fill, stroke}, writer, rect);
}

void DrawSquareWithDefaults(CContentStreamWriter& writer, const DoubleRect& rect) {
  DrawShapeWithStyle(ClosedShape::kSquare, GetShapeToolDefaults(ClosedShape::kSquare), writer,
                     rect);
}

void DrawSquareCreationFeedback(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                                CContentStreamWriter& writer) {
  DrawShapeCreationFeedback(ClosedShape::kSquare, page, corner, opposite, writer);
}

void DrawSquareOutline(CContentStreamWriter& writer, const DoubleRect& rect) {
  DrawClosedShapeOutline(ClosedShape::kSquare, writer, rect);
}

void MakeSquareProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                          CAgg& props) {
  MakeShapeProperties(page, corner, opposite, props);
}

}  // namespace vidadi
