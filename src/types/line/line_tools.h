#pragma once
// What the Line tool calls while the user edits a line through its
// handles: the handle positions, the outline while one is dragged, and the
// properties that a drag or a move writes back. Points are in page space.
// The caption handle needs text measuring, which the host does not offer
// yet: lines answer no caption handle.

#include "core/geometry/double_point.h"
#include "types/linebase/line_draw_request.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
class CPDAnnot;

struct LineHandles {
  DoublePoint start, movedStart, startFar, startNear;
  DoublePoint end, movedEnd, endFar, endNear;
  bool hasLeaders = false;  // the moved ends are leader handles
  bool hasCaption = false;
};

LineHandles GetLineHandleGeometry(CPDAnnot& annot);
/// The leader length that puts the line through `to`: its distance from
/// the base line between the near ends, negative on the right of it.
double SignedLeaderLength(const LineHandles& handles, const DoublePoint& to);
/// The thin blue outline of the line with the handle at `grabbed` moved to `to`.
void DrawLineHandleDragFeedback(CPDAnnot& annot, const DoublePoint& grabbed,
                                CContentStreamWriter& writer, const DoublePoint& to);
/// "points", "rotate" (the page's) and "rect" (spanned by the points). The
/// end is held to the page box; a start outside it raises kErrBadIndex.
void MakeLinePointProperties(PDPage page, const DoublePoint& start, DoublePoint end, CAgg& props);
/// Applies a drag of the handle at `grabbed` to `to` as one change.
void MoveLineHandle(CPDAnnot& annot, PDPage page, const DoublePoint& grabbed,
                    const DoublePoint& to);
/// Moves the whole line, onto another page when `targetPage` differs.
void MoveLineBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy);

}  // namespace vidadi
