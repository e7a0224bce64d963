/*
 * Connects the viewer's editing and creation calls for closed polygons to the shared polygon
 * functions. Handle positions arrive in fixed point and are converted to doubles on the way, while
 * creation points are doubles already. ToolType() goes into both the new annotation's properties
 * and the creation preview, so the two are made for the same type.
 */
#include "handlers/polys/vx_closed_polygon_base.h"

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "types/linebase/line_draw_request.h"
#include "types/poly/polygon_tools.h"

namespace vidadi {

namespace {

DoublePoint ToDouble(const FixedPoint& point) {
  DoublePoint out;
  DoublePointFromFixedPoint(out, point);
  return out;
}

}  // namespace

SXAtom CVXClosedPolygonBase::HandledSubtype() { return pdf_names::gPolygon.Get(); }

void CVXClosedPolygonBase::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  MovePolygonBy(annot, page, dx, dy);
}

void CVXClosedPolygonBase::MoveHandle(CPDAnnot& annot, VXPageView, const FixedPoint& from,
                                      const FixedPoint& to) {
  // Held in a local until the function returns, so the page handle passed on stays acquired during
  // the vertex move.
  const ScopedPDPage page = annot.AcquirePage();
  // Raises an error instead of returning quietly, so a caller cannot take the vertex as moved.
  if (!page) RaiseHostError(kErrBadParameter, "the polygon is on no page");
  MovePolygonVertex(annot, page.get(), ToDouble(from), ToDouble(to));
}

void CVXClosedPolygonBase::DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                                 CContentStreamWriter& writer,
                                                 const FixedPoint& to) {
  // Takes the annotation only as the source for the feedback, which goes to the writer; the writer
  // stands between the two points in the argument order.
  DrawPolygonVertexDragFeedback(annot, ToDouble(from), writer, ToDouble(to));
}

void CVXClosedPolygonBase::MakeVertexProperties(CAgg& props, PDPage page,
                                                const std::vector<DoublePoint>& points) {
  MakePolygonVertexProperties(ToolType(), props, page, points);
}

void CVXClosedPolygonBase::WritePreview(CContentStreamWriter& writer,
                                        const std::vector<DoublePoint>& points) {
  // Just the intent is set here; the request's other fields keep their defaults.
  LineDrawRequest request;
  request.intent = ToolType();
  DrawPolygonCreationFeedback(false, writer, request, points);
}

}  // namespace vidadi
