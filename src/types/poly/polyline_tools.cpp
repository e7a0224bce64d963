#include "types/poly/polyline_tools.h"

#include "appearance/borders/tool_style.h"
#include "appearance/endings/line_ending.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/linebase/line_preview.h"
#include "types/poly/poly_moves.h"

namespace vidadi {

namespace {

constexpr std::int32_t kButtCap = 0;

/// The plain PolyLine tool's style: the caller's intent never selects another.
ToolStyle PolyLineDefaults() {
  return ReadToolStyle(pdf_names::gPolyLine.Get(), pdf_names::gPolyLine.Get());
}

void DrawWithStyle(const ToolStyle& style, SXAtom begin, SXAtom end, CContentStreamWriter& writer,
                   const std::vector<DoublePoint>& points) {
  LineDrawRequest request;
  request.intent = pdf_names::gPolyLine.Get();
  request.startEnding = begin;
  request.endEnding = end;
  DrawPolyLineShape(style.border, writer, request, style.fill, style.stroke, points);
}

}  // namespace

void GetPolyLineToolDefaults(SXAtom& beginEnding, SXAtom& endEnding, BorderStyleRec& border,
                             ColorValue& fill, ColorValue& stroke) {
  const ToolStyle style = PolyLineDefaults();
  beginEnding = style.beginEnding;
  endEnding = style.endEnding;
  border = style.border;
  fill = style.fill;
  stroke = style.stroke;
}

void DrawPolyLineShape(const BorderStyleRec& border, CContentStreamWriter& writer,
                       const LineDrawRequest& request, const ColorValue& fill,
                       const ColorValue& stroke, const std::vector<DoublePoint>& points) {
  writer.Reset();
  writer.SetDash(DashOf(border));
  writer.SetLineCap(kButtCap);
  writer.SetLineWidth(border.width);
  writer.SetFillColor(fill);
  writer.SetStrokeColor(stroke);
  if (points.size() < 2) return;
  const VertexList fixed = ToVertexList(points);
  writer.MoveTo(fixed.front());
  for (std::size_t i = 1; i < fixed.size(); ++i) writer.LineTo(fixed[i]);
  writer.Stroke();
  const std::size_t last = fixed.size() - 1;
  if (request.startEnding != kNullAtom)
    DrawLineEnding(writer, fixed[0], fixed[1], request.startEnding, false);
  if (request.endEnding != kNullAtom)
    DrawLineEnding(writer, fixed[last], fixed[last - 1], request.endEnding, false);
}

void DrawPolyLineWithDefaults(CContentStreamWriter& writer, const LineDrawRequest&,
                              const std::vector<DoublePoint>& points) {
  const ToolStyle style = PolyLineDefaults();
  DrawWithStyle(style, style.beginEnding, kNullAtom, writer, points);
}

void DrawPolyLineCreationFeedback(CContentStreamWriter& writer, const LineDrawRequest& request,
                                  const std::vector<DoublePoint>& points) {
  DrawPolyLineWithDefaults(writer, request, points);
}

void DrawPolyLineOutline(SXAtom beginEnding, SXAtom endEnding, CContentStreamWriter& writer,
                         const std::vector<DoublePoint>& points) {
  ToolStyle style = OutlineToolStyle();
  style.fill = style.stroke;  // closed endings show filled
  DrawWithStyle(style, beginEnding, endEnding, writer, points);
}

void DrawPolyLineVertexDragFeedback(CPDAnnot& annot, const DoublePoint& from,
                                    CContentStreamWriter& writer, const DoublePoint& to) {
  CAgg begin, end;
  annot.GetProperty(property_names::gArrowBegin.Get(), begin);
  annot.GetProperty(property_names::gArrowEnd.Get(), end);
  VertexList points = ReadAnnotVertices(annot);
  ReplaceVertex(points, FixedPointFromDoublePoint(from), FixedPointFromDoublePoint(to));
  DrawPolyLineOutline(begin.AsAtom(), end.AsAtom(), writer, ToDoublePoints(points));
}

void MakePolyLineVertexProperties(CAgg& props, PDPage page,
                                  const std::vector<DoublePoint>& points) {
  const ToolStyle style = PolyLineDefaults();
  CContentStreamWriter scratch;
  DrawWithStyle(style, style.beginEnding, style.endEnding, scratch, points);
  StoreVertexProperties(props, page, ToVertexList(points), scratch);
}

void MovePolyLineVertex(CPDAnnot& annot, PDPage page, const DoublePoint& from,
                        const DoublePoint& to) {
  VertexList points = ReadAnnotVertices(annot);
  ReplaceVertex(points, FixedPointFromDoublePoint(from), FixedPointFromDoublePoint(to));
  CAgg props;
  props.AsAtomDict();
  MakePolyLineVertexProperties(props, page, ToDoublePoints(points));
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

void MovePolyLineBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy) {
  MoveVerticesBy(annot, targetPage, dx, dy,
                 [](CAgg& props, PDPage page, const std::vector<DoublePoint>& points) {
                   MakePolyLineVertexProperties(props, page, points);
                 });
}

ZilObj MakePolyLineDriverPreview(PDPage page, Fixed zoom, const FixedPoint* points,
                                 std::int32_t count, const LineDrawRequest& request,
                                 FixedRect& box) {
  return MakeDriverPreview(
      page, zoom, request,
      [&](CContentStreamWriter& writer) {
        if (!request.drawLine || points == nullptr || count <= 0) return;
        DrawPolyLineWithDefaults(writer, request,
                                 ToDoublePoints(VertexList(points, points + count)));
      },
      box);
}

}  // namespace vidadi
