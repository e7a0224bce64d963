#pragma once
// Where a point dragged from an anchor goes while Shift is held, in device
// space (y down): onto a square from the anchor, or onto the nearest of the
// eight 45-degree directions.

#include "double_point.h"

namespace vidadi {

/// Both offsets from the anchor shrink to the smaller magnitude, keeping
/// their signs (a zero offset counts as positive).
DoublePoint SquareStep(const DoublePoint& anchor, const DoublePoint& point);
/// The nearest 45-degree direction: across or down keeps that coordinate;
/// a diagonal keeps the whole part of the distance over the root of two on
/// each axis.
DoublePoint EighthStep(const DoublePoint& anchor, const DoublePoint& point);

}  // namespace vidadi
