#pragma once
// Drawing a line from a LineDrawRequest: leader lines, pull-back for the
// endings, the endings themselves, the tools' defaults and the feedback
// outline; and the marker square of a measuring driver. Points are in page
// space.

#include "core/agg/color_value.h"
#include "core/geometry/double_point.h"
#include "model/impl/border_records.h"
#include "types/linebase/line_draw_request.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CContentStreamWriter;

/// The line moved along its normal by the request's leader values, and the
/// far and near ends of both leader lines. False (outputs untouched) when
/// all three values are 0 or the line has no length.
bool ComputeLeaderLines(const DoublePoint& start, DoublePoint& movedStart, DoublePoint& firstFar,
                        DoublePoint& firstNear, const DoublePoint& end, DoublePoint& movedEnd,
                        DoublePoint& secondFar, DoublePoint& secondNear,
                        const LineDrawRequest& request);

/// Moves the ends of a line inwards by one line width where an ending would
/// sit under the stroke's end; each coordinate moves only when its difference
/// covers its share.
void PullBackLineEnds(bool startPulls, bool endPulls, double width, DoublePoint& p1,
                      DoublePoint& p2);
/// One stroked segment.
void StrokeSegment(CContentStreamWriter& writer, const DoublePoint& from, const DoublePoint& to);

/// Resets the writer and draws the line in the border's style with the
/// request's endings (kNullAtom: none) and leader lines; the request's line
/// colour replaces both colours when set. `quad` (top-left, top-right,
/// bottom-left, bottom-right) adds a frame.
void DrawLineShape(const BorderStyleRec& border, CContentStreamWriter& writer,
                   const LineDrawRequest& request, const ColorValue& fill, const ColorValue& stroke,
                   DoublePoint start, DoublePoint end, const FixedQuad* quad);

/// The Line tool's defaults for an intent; an ending given as kNullAtom is
/// replaced by the default's.
void GetLineToolDefaults(SXAtom& startEnding, SXAtom& endEnding, SXAtom intent,
                         BorderStyleRec& border, ColorValue& fill, ColorValue& stroke);
void DrawLineWithDefaults(CContentStreamWriter& writer, const LineDrawRequest& request,
                          const DoublePoint& start, const DoublePoint& end);
/// True when `end` lies in the page box; else clamps it there. Raises
/// kErrBadIndex when `start` lies outside the box.
bool ClampPointToPageBox(PDPage page, const DoublePoint& start, DoublePoint& end);
void DrawLineWithDefaultsOnPage(CContentStreamWriter& writer, const LineDrawRequest& request,
                                PDPage page, const DoublePoint& start, const DoublePoint& end);
/// The thin blue feedback line with the request's endings.
void DrawLineOutline(CContentStreamWriter& writer, const LineDrawRequest& request,
                     const DoublePoint& start, const DoublePoint& end, const FixedQuad* quad);

/// The request's marker square, upright on a page turned by the page's
/// rotation, 3 units across at the view's `zoom` (16.16, 1.0 = 100%) and
/// never below 0.25. Nothing without a marker point.
void DrawMarkerSquare(const LineDrawRequest& request, CContentStreamWriter& writer, PDPage page,
                      Fixed zoom);

}  // namespace vidadi
