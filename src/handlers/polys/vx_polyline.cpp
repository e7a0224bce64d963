/*
 * Passes the moves, vertex drags and creation of a polyline on to the shared polyline functions,
 * and keeps no state of its own. Positions of a dragged vertex arrive from the host in fixed point
 * and are turned into doubles first.
 */
#include "handlers/polys/vx_polyline.h"

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "types/linebase/line_draw_request.h"
#include "types/poly/polyline_tools.h"

namespace vidadi {

namespace {

DoublePoint ToDouble(const FixedPoint& point) {
  DoublePoint out;
  DoublePointFromFixedPoint(out, point);
  return out;
}

}  // namespace

// With false, a click on the first vertex does not close the shape.
CVXPolyLine::CVXPolyLine() : CVXPolyBase(false) { RegisterHandlerAndTool(); }

void CVXPolyLine::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  MovePolyLineBy(annot, page, dx, dy);
}

void CVXPolyLine::MoveHandle(CPDAnnot& annot, VXPageView, const FixedPoint& from,
                             const FixedPoint& to) {
  // The page is held until the move is done. Without one, the error is raised before the vertex is
  // touched.
  const ScopedPDPage page = annot.AcquirePage();
  if (!page) RaiseHostError(kErrBadParameter, "the polyline is on no page");
  MovePolyLineVertex(annot, page.get(), ToDouble(from), ToDouble(to));
}

void CVXPolyLine::DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                        CContentStreamWriter& writer, const FixedPoint& to) {
  DrawPolyLineVertexDragFeedback(annot, ToDouble(from), writer, ToDouble(to));
}

void CVXPolyLine::MakeVertexProperties(CAgg& props, PDPage page,
                                       const std::vector<DoublePoint>& points) {
  MakePolyLineVertexProperties(props, page, points);
}

void CVXPolyLine::WritePreview(CContentStreamWriter& writer,
                               const std::vector<DoublePoint>& points) {
  LineDrawRequest request;
  // Only the intent is set here; the rest of the request keeps its defaults.
  request.intent = ToolType();
  DrawPolyLineCreationFeedback(writer, request, points);
}

}  // namespace vidadi
