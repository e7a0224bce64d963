#include "types/poly/polygon_tools.h"

#include "appearance/borders/tool_style.h"
#include "appearance/shapes/cloud_arc.h"
#include "appearance/shapes/cloudy_shape.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/linebase/line_preview.h"
#include "types/poly/poly_moves.h"

namespace vidadi {

namespace {

CachedAtom& gCloudy = pdf_names::gC;

bool IsCloudy(const BorderEffectRec& effect) {
  return effect.style == gCloudy.Get() && effect.intensity > Fixed{};
}

void DrawWithStyle(const ToolStyle& style, CContentStreamWriter& writer,
                   const std::vector<DoublePoint>& points) {
  DrawPolygonShape(style.effect, style.border, writer, style.fill, style.stroke, points);
}

}  // namespace

void WritePolygonPath(CContentStreamWriter& writer, const BorderEffectRec& effect, Fixed lineWidth,
                      const VertexList& points, bool closeCloud) {
  // Scallops need a line to draw; without one the shape keeps straight edges.
  if (IsCloudy(effect) && lineWidth > Fixed{}) {
    std::vector<DoublePoint> outline = ToDoublePoints(points);
    if (closeCloud && !(points.front() == points.back())) outline.push_back(outline.front());
    std::vector<CloudArc> arcs;
    DrawCloudyShape(effect.intensity.ToDouble(), lineWidth.ToDouble(), outline, arcs);
    WriteCloudArcs(writer, arcs);
    return;
  }
  writer.MoveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) writer.LineTo(points[i]);
}

void DrawPolygonShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                      CContentStreamWriter& writer, const ColorValue& fill,
                      const ColorValue& stroke, const std::vector<DoublePoint>& points) {
  writer.Reset();
  ApplyBorder(writer, border);
  writer.SetFillColor(fill);
  writer.SetStrokeColor(stroke);
  if (points.size() < 2) return;
  WritePolygonPath(writer, effect, border.width, ToVertexList(points), false);
  writer.Stroke();
}

void DrawPolygonWithDefaults(CContentStreamWriter& writer, const LineDrawRequest& request,
                             const std::vector<DoublePoint>& points) {
  DrawWithStyle(ReadToolStyle(pdf_names::gPolygon.Get(), request.intent), writer, points);
}

void DrawPolygonCreationFeedback(bool skip, CContentStreamWriter& writer,
                                 const LineDrawRequest& request,
                                 const std::vector<DoublePoint>& points) {
  if (!skip) DrawPolygonWithDefaults(writer, request, points);
}

void DrawPolygonOutline(CContentStreamWriter& writer, const std::vector<DoublePoint>& points) {
  DrawWithStyle(OutlineToolStyle(), writer, points);
}

void DrawPolygonVertexDragFeedback(CPDAnnot& annot, const DoublePoint& from,
                                   CContentStreamWriter& writer, const DoublePoint& to) {
  VertexList points = ReadAnnotVertices(annot);
  ReplaceVertex(points, FixedPointFromDoublePoint(from), FixedPointFromDoublePoint(to));
  DrawPolygonOutline(writer, ToDoublePoints(points));
}

void MakePolygonVertexProperties(SXAtom intent, CAgg& props, PDPage page,
                                 const std::vector<DoublePoint>& points) {
  std::vector<DoublePoint> closed = points;
  if (!closed.empty() &&
      (closed.front().x != closed.back().x || closed.front().y != closed.back().y))
    closed.push_back(closed.front());
  CContentStreamWriter scratch;
  DrawWithStyle(ReadToolStyle(pdf_names::gPolygon.Get(), intent), scratch, closed);
  StoreVertexProperties(props, page, ToVertexList(closed), scratch);
}

void MovePolygonVertex(CPDAnnot& annot, PDPage page, const DoublePoint& from,
                       const DoublePoint& to) {
  VertexList points = ReadAnnotVertices(annot);
  ReplaceVertex(points, FixedPointFromDoublePoint(from), FixedPointFromDoublePoint(to));
  CAgg props;
  props.AsAtomDict();
  MakePolygonVertexProperties(annot.GetIntent(), props, page, ToDoublePoints(points));
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

void MovePolygonBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy) {
  const SXAtom intent = annot.GetIntent();
  MoveVerticesBy(annot, targetPage, dx, dy,
                 [&](CAgg& props, PDPage page, const std::vector<DoublePoint>& points) {
                   MakePolygonVertexProperties(intent, props, page, points);
                 });
}

ZilObj MakePolygonDriverPreview(PDPage page, Fixed zoom, const FixedPoint* points,
                                std::int32_t count, const LineDrawRequest& request,
                                FixedRect& box) {
  return MakeDriverPreview(
      page, zoom, request,
      [&](CContentStreamWriter& writer) {
        if (!request.drawLine || points == nullptr || count <= 0) return;
        DrawPolygonWithDefaults(writer, request,
                                ToDoublePoints(VertexList(points, points + count)));
      },
      box);
}

}  // namespace vidadi
