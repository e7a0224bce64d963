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
  const double a = DoubleFromFixed(half(r.right, -r.left));
  const double b = DoubleFromFixed(half(r.top, -r.bottom));
  const double dx = DoubleFromFixed(point.x) - cx;
  const double dy = DoubleFromFixed(point.y) - cy;
  // Zero on the ellipse, negative inside, positive outside.
  double d = std::pow(b * b * dx * dx + a * a * dy * dy, 0.25) - std::sqrt(a * b);
  if (!HasFill()) d = std::abs(d);
  return std::max(FixedFromDouble(d) - LargestMargin(), Fixed{});
}

std::unique_ptr<CPDAnnotImpl> CPDCircleImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                         CAgg& props) {
  auto impl = std::make_unique<CPDCircle>(doc, NewShapeRect(props), subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  return impl;
}

std::unique_ptr<CPDAnnotImpl> CPDCircleImplFactory::Wrap(SXAtom, std::int32_t pageHint,
                                                         PDAnnot handle) {
  return std::make_unique<CPDCircle>(pageHint, handle);
}

void GetCircleToolDefaults(BorderEffectRec& effect, BorderStyleRec& border, ColorValue& fill,
                           ColorValue& stroke) {
  const ShapeToolStyle style = GetShapeToolDefaults(ClosedShape::kCircle);
  effect = style.effect;
  border = style.border;
  fill = style.fill;
  stroke = style.stroke;
}

void DrawCircleShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                     CContentStreamWriter& writer, const ColorValue& fill, const ColorValue& stroke,
                     const DoubleRect& rect) {
  DrawShapeWithStyle(ClosedShape::kCircle, {effect, border, fill, stroke}, writer, rect);
}

void DrawCircleWithDefaults(CContentStreamWriter& writer, const DoubleRect& rect) {
  DrawShapeWithStyle(ClosedShape::kCircle, GetShapeToolDefaults(ClosedShape::kCircle), writer,
                     rect);
}

void DrawCircleCreationFeedback(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                                CContentStreamWriter& writer) {
  DrawShapeCreationFeedback(ClosedShape::kCircle, page, corner, opposite, writer);
}

void DrawCircleOutline(CContentStreamWriter& writer, const DoubleRect& rect) {
  DrawClosedShapeOutline(ClosedShape::kCircle, writer, rect);
}

void MakeCircleProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                          CAgg& props) {
  MakeShapeProperties(page, corner, opposite, props);
}

}  // namespace vidadi
