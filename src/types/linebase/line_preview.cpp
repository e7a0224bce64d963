/*
 * Builds preview form objects: a draw callback fills a fresh writer, the marker square goes on
 * top, and the writer's content becomes a form in the request's document.
 */
#include "types/linebase/line_preview.h"

#include "core/geometry/geometry_conversions.h"
#include "types/linebase/line_drawing.h"

namespace vidadi {

namespace {
// Preview forms are drawn upright; the driver places them.
constexpr int kFormRotation = 0;
}  // namespace

ZilObj MakeDriverPreview(PDPage page, Fixed zoom, const LineDrawRequest& request,
                         const std::function<void(CContentStreamWriter&)>& draw, FixedRect& box) {
  CContentStreamWriter writer;
  writer.Reset();
  draw(writer);
  // Last, because the marker leaves its rotation matrix in force and would turn later drawing with
  // it.
  DrawMarkerSquare(request, writer, page, zoom);
  box = writer.GetBBox();
  return writer.MakeFormXObject(request.doc, kFormRotation);
}

ZilObj MakeLineDriverPreview(PDPage page, Fixed zoom, const FixedPoint& start,
                             const FixedPoint& end, const LineDrawRequest& request,
                             FixedRect& box) {
  // Capturing by reference holds because the callback runs before MakeDriverPreview returns.
  return MakeDriverPreview(
      page, zoom, request,
      [&](CContentStreamWriter& writer) {
        if (!request.drawLine) return;
        DoublePoint p1{}, p2{};
        DoublePointFromFixedPoint(p1, start);
        DoublePointFromFixedPoint(p2, end);
        DrawLineWithDefaultsOnPage(writer, request, page, p1, p2);
      },
      box);
}

}  // namespace vidadi
