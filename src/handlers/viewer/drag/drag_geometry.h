#pragma once
// The geometry of dragging annotations, in page space (y up): where a moved
// group may go on its page, how a corner or edge resizes a box, and how far
// a pointer turns a rotation.

#include <cstdint>
#include <optional>

#include "core/geometry/double_rect.h"

namespace vidadi {

/// The pointer position (page space) at which a group of annotations whose
/// bounds start at `bounds` (taken at `start`) lies inside the page box;
/// none when the pointer is off the page or the group cannot fit. A group
/// that fits well is kept 5 units inside the edges.
std::optional<DoublePoint> ClampMoveToPage(const DoubleRect& pageBox, const DoubleRect& bounds,
                                           const DoublePoint& start, const DoublePoint& pointer);

/// A box resized by dragging a corner or edge (HitPart 0-7) to `to`. With
/// `keepRatio` a corner keeps the box's starting height-to-width ratio; an
/// edge, or a box without width or height, has no ratio to keep and only
/// moves its side. The result is clipped to the page box, not normalized.
DoubleRect ResizeBox(const DoubleRect& start, std::int32_t part, const DoublePoint& to,
                     bool keepRatio, const DoubleRect& pageBox);

/// The degrees a pointer at `to` turns an annotation whose rotation drag
/// began at `from`: up and to the left turn it anticlockwise. With `snap`
/// the resulting angle (from `startAngle`) is the nearest multiple of 45.
double RotationDelta(const DoublePoint& from, const DoublePoint& to, double startAngle, bool snap);

}  // namespace vidadi
