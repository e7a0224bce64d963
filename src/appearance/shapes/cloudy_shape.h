#pragma once
// The scallops of a cloudy border along a polyline or polygon.

#include <vector>

#include "appearance/shapes/cloud_arc.h"
#include "core/geometry/double_point.h"

namespace vidadi {

/// Appends the scallops along the points (closed when the first equals the
/// last), running clockwise whatever the points' order. Raises
/// kErrUnusableGeometry for a non-positive intensity or width, or fewer
/// than two points.
void DrawCloudyShape(double intensity, double lineWidth, const std::vector<DoublePoint>& points,
                     std::vector<CloudArc>& out);

}  // namespace vidadi
