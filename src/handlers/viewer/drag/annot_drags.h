#pragma once
// The drags of annotations while the button stays down: moving one or a
// group, resizing by a corner or edge, rotating by the rotation handle and
// dragging one handle. Each is one modal loop in the click callback; the
// document changes once, when the button is released. A host error in the
// loop takes the feedback away and travels on; nothing changes.

#include <vector>

#include "double_point.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

/// Moves the annotations (each through its own handler; several as one
/// undo step). True when they moved.
bool MoveDrag(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start);

/// Resizes by a corner or edge part; Shift (or the handler's wish) keeps
/// the proportions of a corner drag.
void ResizeDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, std::int32_t part);

/// Turns the annotation by the pointer's travel; Shift lands on multiples
/// of 45 degrees.
void RotateDrag(CPDAnnot& annot, VXPageView pageView, const DoublePoint& start);

/// Drags a handle (or a grab area's anchor) from its page point; Escape
/// puts it back.
void HandleDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, const DoublePoint& handlePoint, bool snaps,
                const std::vector<DoublePoint>& otherPoints);

}  // namespace vidadi
