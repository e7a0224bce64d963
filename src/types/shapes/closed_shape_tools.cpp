/*
 * Turns two dragged corners into a rectangle on the page, by the same steps for the preview and
 * for the new annotation's properties, so the two agree. Previews and move outlines both go
 * through DrawShapeWithStyle and differ in the style and rectangle they give it. A drag that
 * misses the page ends in an error instead of a rectangle.
 */
#include "types/shapes/closed_shape_tools.h"

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// Normalising comes before clipping, so the drag may run in any direction.
DoubleRect DraggedRect(PDPage page, const DoublePoint& corner, const DoublePoint& opposite) {
  DoubleRect rect{corner.y, corner.x, opposite.x, opposite.y};
  rect.Normalize();
  ClipRectToPageBox(page, rect);
  return rect;
}

}  // namespace

ShapeToolStyle GetShapeToolDefaults(ClosedShape shape) {
  const SXAtom subtype =
      (shape == ClosedShape::kSquare ? pdf_names::gSquare : pdf_names::gCircle).Get();
  return ReadToolStyle(subtype, subtype);
}

ShapeToolStyle OutlineStyle() { return OutlineToolStyle(); }

void DrawShapeWithStyle(ClosedShape shape, const ShapeToolStyle& style,
                        CContentStreamWriter& writer, const DoubleRect& rect) {
  CContentStreamWriter::DashPattern dash;
  std::copy(style.border.dash.begin(), style.border.dash.end(), dash.values.begin());
  dash.count = style.border.dashCount;
  writer.SetDash(dash);
  writer.SetLineWidth(style.border.width);
  writer.SetFillColor(style.fill);
  writer.SetStrokeColor(style.stroke);
  // One box serves as both the drawn and the measured rectangle, as no inset sets them apart here.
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
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(gHost.pdModel->PageRotation(page));
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(DraggedRect(page, corner, opposite));
}

void ClipRectToPageBox(PDPage page, DoubleRect& rect) {
  FixedRect fixedBox{};
  gHost.pdModel->GetPageBox(page, &fixedBox);
  DoubleRect box{};
  DoubleRectFromFixedRect(box, fixedBox);
  box.Normalize();
  // A rectangle already inside stays as it was. Otherwise the part shared with the page is kept:
  // on a box from 0 to 600, a drag from 550 to 650 becomes 550 to 600.
  if (box.Contains(rect)) return;
  DoubleRect clipped{};
  if (!rect.Intersect(box, clipped))
    RaiseHostError(kErrBadIndex, "the shape lies wholly outside its page");
  rect = clipped;
}

}  // namespace vidadi
