#pragma once
// The drags of annotations while the button stays down: moving one or a
// group, resizing by a corner or edge, rotating by the rotation handle and
// dragging one handle. The click callback begins each and returns; the page
// view's events take it on (a PointerTrack), and the document changes once,
// when the button is released. Escape gives any of them up: the release then
// changes nothing. `then` runs after that release. A host error
// on the way takes the feedback away and is shown; nothing changes.

#include <functional>
#include <vector>

#include "core/geometry/double_point.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

/// Moves the annotations (each through its own handler; several as one
/// undo step); `then` hears whether they moved. False, beginning nothing,
/// without annotations.
bool MoveDrag(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start,
              std::function<void(bool moved)> then);

/// Resizes by a corner or edge part; Shift (or the handler's wish) keeps
/// the proportions of a corner drag.
void ResizeDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, std::int32_t part, std::function<void()> then);

/// Turns the annotation by the pointer's travel; Shift lands on multiples
/// of 45 degrees.
void RotateDrag(CPDAnnot& annot, VXPageView pageView, const DoublePoint& start,
                std::function<void()> then);

/// Drags a handle (or a grab area's anchor) from its page point; Escape
/// puts it back, and the release then changes nothing.
void HandleDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, const DoublePoint& handlePoint, bool snaps,
                const std::vector<DoublePoint>& otherPoints, std::function<void()> then);

}  // namespace vidadi
