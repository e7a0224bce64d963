#include "closed_shape_tools.h"

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "content_stream_writer.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "pd_annot_factory.h"

namespace vidadi {

namespace {

CachedAtom gSquare("Square");
CachedAtom gCircle("Circle");
CachedAtom gSolid("S");
CachedAtom gDashed("D");
CachedAtom gEffectStyleProperty("borderEffectStyle");
CachedAtom gEffectIntensityProperty("borderEffectIntensity");
CachedAtom gStyleProperty("style");
CachedAtom gWidthProperty("width");
CachedAtom gDashProperty("dash");
CachedAtom gFillColorProperty("fillColor");
CachedAtom gStrokeColorProperty("strokeColor");
CachedAtom gRotateProperty("rotate");
CachedAtom gRectProperty("rect");

constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);  // 0.5
constexpr Fixed kDefaultBorderWidth = Fixed::FromInt(1);

/// The entry when the dictionary holds a non-empty one, else null.
CAgg* Entry(CAgg& dict, CachedAtom& key) {
  if (!dict.HasEntryByAtom(key.Get())) return nullptr;
  CAgg& entry = dict.EntryByAtom(key.Get());
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

DoubleRect DraggedRect(PDPage page, const DoublePoint& corner, const DoublePoint& opposite) {
  DoubleRect rect{corner.y, corner.x, opposite.x, opposite.y};
  rect.Normalize();
  ClipRectToPageBox(page, rect);
  return rect;
}

}  // namespace

ShapeToolStyle GetShapeToolDefaults(ClosedShape shape) {
  const SXAtom subtype = (shape == ClosedShape::kSquare ? gSquare : gCircle).Get();
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(subtype, subtype, defaults);
  ShapeToolStyle style;
  style.effect.style = gSolid.Get();
  if (CAgg* v = Entry(defaults, gEffectStyleProperty)) style.effect.style = v->AsAtom();
  if (CAgg* v = Entry(defaults, gEffectIntensityProperty))
    style.effect.intensity = FixedFromDouble(v->AsDouble());
  style.border.style = gSolid.Get();
  style.border.width = kDefaultBorderWidth;
  if (CAgg* v = Entry(defaults, gStyleProperty)) style.border.style = v->AsAtom();
  if (CAgg* v = Entry(defaults, gWidthProperty))
    style.border.width = FixedFromDouble(v->AsDouble());
  CAgg* dash = Entry(defaults, gDashProperty);
  if (style.border.style == gDashed.Get() && dash != nullptr &&
      dash->AsArray().size() <= static_cast<std::size_t>(kMaxDashCount)) {
    CAggArray& values = dash->AsArray();
    style.border.dashCount = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      style.border.dash[i] = FixedFromDouble(values[i].AsDouble());
  }
  if (CAgg* v = Entry(defaults, gFillColorProperty)) style.fill = v->AsColor();
  if (CAgg* v = Entry(defaults, gStrokeColorProperty)) style.stroke = v->AsColor();
  return style;
}

ShapeToolStyle OutlineStyle() {
  ShapeToolStyle style;
  style.effect = {gSolid.Get(), Fixed{}};
  style.border.style = gSolid.Get();
  style.border.width = kOutlineWidth;
  SetColorValue(style.stroke, kColorRGB, Fixed{}, Fixed{}, Fixed::FromInt(1), Fixed{});
  return style;
}

void DrawShapeWithStyle(ClosedShape shape, const ShapeToolStyle& style,
                        CContentStreamWriter& writer, const DoubleRect& rect) {
  CContentStreamWriter::DashPattern dash;
  std::copy(style.border.dash.begin(), style.border.dash.end(), dash.values.begin());
  dash.count = style.border.dashCount;
  writer.SetDash(dash);
  writer.SetLineWidth(style.border.width);
  writer.SetFillColor(style.fill);
  writer.SetStrokeColor(style.stroke);
  const FixedRect box = FixedRectFromDoubleRect(rect);
  DrawClosedShape(writer, shape, style.effect, style.border.width, box, box);
}

void DrawClosedShapeOutline(ClosedShape shape, CContentStreamWriter& writer,
                            const DoubleRect& rect) {
  DrawShapeWithStyle(shape, OutlineStyle(), writer, rect);
}

void DrawShapeCreationFeedback(ClosedShape shape, PDPage page, const DoublePoint& corner,
                               const DoublePoint& opposite, CContentStreamWriter& writer) {
  DrawShapeWithStyle(shape, GetShapeToolDefaults(shape), writer,
                     DraggedRect(page, corner, opposite));
}

void MakeShapeProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                         CAgg& props) {
  props.EntryByAtom(gRotateProperty.Get()) = CAgg(gHost.pdModel->PageRotation(page));
  props.EntryByAtom(gRectProperty.Get()) = CAgg(DraggedRect(page, corner, opposite));
}

void ClipRectToPageBox(PDPage page, DoubleRect& rect) {
  FixedRect fixedBox{};
  gHost.pdModel->GetPageBox(page, &fixedBox);
  DoubleRect box{};
  DoubleRectFromFixedRect(box, fixedBox);
  box.Normalize();
  if (box.Contains(rect)) return;
  DoubleRect clipped{};
  if (!rect.Intersect(box, clipped)) RaiseHostError(kErrBadIndex);
  rect = clipped;
}

}  // namespace vidadi
