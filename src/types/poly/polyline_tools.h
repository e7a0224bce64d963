#pragma once
// What the PolyLine tools and a measuring driver draw and make. Points are
// in page space; the request's two endings are the only fields the drawing
// reads (kNullAtom: no ending at that end).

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

/// Always the plain PolyLine tool's defaults.
void GetPolyLineToolDefaults(SXAtom& beginEnding, SXAtom& endEnding, BorderStyleRec& border,
                             ColorValue& fill, ColorValue& stroke);
/// Resets the writer, strokes the points and draws the request's endings.
void DrawPolyLineShape(const BorderStyleRec& border, CContentStreamWriter& writer,
                       const LineDrawRequest& request, const ColorValue& fill,
                       const ColorValue& stroke, const std::vector<DoublePoint>& points);
/// The tool's defaults without an end ending: the last point still moves.
void DrawPolyLineWithDefaults(CContentStreamWriter& writer, const LineDrawRequest& request,
                              const std::vector<DoublePoint>& points);
void DrawPolyLineCreationFeedback(CContentStreamWriter& writer, const LineDrawRequest& request,
                                  const std::vector<DoublePoint>& points);
/// Thin and blue, closed endings filled blue.
void DrawPolyLineOutline(SXAtom beginEnding, SXAtom endEnding, CContentStreamWriter& writer,
                         const std::vector<DoublePoint>& points);
void DrawPolyLineVertexDragFeedback(CPDAnnot& annot, const DoublePoint& from,
                                    CContentStreamWriter& writer, const DoublePoint& to);
/// "rotate", "vertices" (open, in order) and "rect" of the drawing with the
/// tool's defaults and both its endings.
void MakePolyLineVertexProperties(CAgg& props, PDPage page, const std::vector<DoublePoint>& points);
void MovePolyLineVertex(CPDAnnot& annot, PDPage page, const DoublePoint& from,
                        const DoublePoint& to);
void MovePolyLineBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy);
ZilObj MakePolyLineDriverPreview(PDPage page, Fixed zoom, const FixedPoint* points,
                                 std::int32_t count, const LineDrawRequest& request,
                                 FixedRect& box);

}  // namespace vidadi
