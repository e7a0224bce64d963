#pragma once
// Constraints on a point dragged in a page view (device space): kept on the
// current page, while Shift is held on a square or an angle from the
// anchor, and with the preference "Originals"/"SnapToGrid" on the grid. The drags of tools and
// annotation handles run their pointer through these. Host errors propagate.

#include "core/geometry/double_point.h"
#include "verd_types.h"

namespace vidadi {

/// Moves a point outside the page box onto its nearest edge, then snaps it.
void ClampAndSnapPoint(VXPageView pageView, DoublePoint& point);

/// With Shift, puts the point on the nearest 45-degree direction from the
/// anchor; then shortens the segment from the anchor so that it stays on
/// the page, and snaps the point.
void ConstrainDragPoint45(VXPageView pageView, const DoublePoint& anchor, DoublePoint& point);

/// With Shift, as ConstrainDragPoint45; without, puts the point on the
/// horizontal or vertical through the anchor, whichever is nearer, and
/// keeps the segment on the page.
void ConstrainDragPointAxis(VXPageView pageView, const DoublePoint& anchor, DoublePoint& point);

}  // namespace vidadi
