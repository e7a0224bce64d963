#pragma once
// What the Polygon tools and a measuring driver draw and make: the shape
// while it is created, the outline while it or a vertex is dragged, the
// properties of a changed vertex list and the driver's preview form.
// Points are in page space.

#include <vector>

#include "core/agg/color_value.h"
#include "core/geometry/double_point.h"
#include "model/impl/border_records.h"
#include "types/linebase/line_draw_request.h"
#include "types/poly/vertex_list.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
class CPDAnnot;

/// The path through the points: cloud arcs when the effect is cloudy with
/// an intensity above 0 and there is a line to draw them with, else
/// straight edges. With `closeCloud` the cloud also runs along the closing
/// edge. Neither closes nor paints.
void WritePolygonPath(CContentStreamWriter& writer, const BorderEffectRec& effect, Fixed lineWidth,
                      const VertexList& points, bool closeCloud);

/// Resets the writer and strokes the open path (no fill, no closing edge).
void DrawPolygonShape(const BorderEffectRec& effect, const BorderStyleRec& border,
                      CContentStreamWriter& writer, const ColorValue& fill,
                      const ColorValue& stroke, const std::vector<DoublePoint>& points);
/// In the tool defaults of the request's intent.
void DrawPolygonWithDefaults(CContentStreamWriter& writer, const LineDrawRequest& request,
                             const std::vector<DoublePoint>& points);
void DrawPolygonCreationFeedback(bool skip, CContentStreamWriter& writer,
                                 const LineDrawRequest& request,
                                 const std::vector<DoublePoint>& points);
/// Thin, blue, straight, unfilled.
void DrawPolygonOutline(CContentStreamWriter& writer, const std::vector<DoublePoint>& points);
void DrawPolygonVertexDragFeedback(CPDAnnot& annot, const DoublePoint& from,
                                   CContentStreamWriter& writer, const DoublePoint& to);
/// "rotate" of the page, "vertices" closed (the first point repeated at
/// the end when it is not there) and "rect" of the drawing in the tool's style.
void MakePolygonVertexProperties(SXAtom intent, CAgg& props, PDPage page,
                                 const std::vector<DoublePoint>& points);
/// Moves every vertex at `from` to `to`, as one recorded, stamped change.
void MovePolygonVertex(CPDAnnot& annot, PDPage page, const DoublePoint& from,
                       const DoublePoint& to);
/// Moves the polygon by the offset, onto `targetPage` when it differs.
void MovePolygonBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy);
/// A measuring driver's preview (see MakeDriverPreview).
ZilObj MakePolygonDriverPreview(PDPage page, Fixed zoom, const FixedPoint* points,
                                std::int32_t count, const LineDrawRequest& request, FixedRect& box);

}  // namespace vidadi
