#pragma once
// Where a dragged point may go relative to its anchor, in device space (y
// down). Pure rules: the page-view functions (page_view_constraints.h) add
// the page box and the modifier keys.

#include "core/geometry/double_point.h"

namespace vidadi {

/// Reduces both offsets from the anchor to the smaller magnitude, keeping
/// their signs (a zero offset counts as positive): a square from the anchor.
DoublePoint SquareFromAnchor(const DoublePoint& anchor, const DoublePoint& point);

/// Puts the point on the nearest of the eight 45-degree directions from the
/// anchor. A diagonal keeps the whole part of the distance over the root of
/// two on each axis.
DoublePoint NearestEighthFromAnchor(const DoublePoint& anchor, const DoublePoint& point);

/// Puts the point on the vertical through the anchor when its direction is
/// within 22.5 degrees of vertical, otherwise on the horizontal.
DoublePoint NearestAxisFromAnchor(const DoublePoint& anchor, const DoublePoint& point);

}  // namespace vidadi
