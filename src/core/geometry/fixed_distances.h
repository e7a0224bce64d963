#pragma once
// Distances and hit tests on 16.16 points, for hit testing and outlines.

#include "verd_geometry.h"

namespace vidadi {

/// sqrt(x² + y²) and a × b / c, computed in floating point.
Fixed FixedHypot(Fixed x, Fixed y);
Fixed FixedMulDiv(Fixed a, Fixed b, Fixed c);
/// The distance from p to the segment a-b (to a when the segment is a point).
double PointSegmentDistance(double ax, double ay, double bx, double by, double px, double py);
Fixed FixedPointLineDistance(const FixedPoint& a, const FixedPoint& b, const FixedPoint& p);
/// Inside or on the edge of a convex quad in QuadPoints order.
bool FixedQuadContainsPoint(const FixedQuad& quad, const FixedPoint& p);
/// |dx| + |dy| - min(|dx|, |dy|) / 2: a cheap estimate of the distance.
Fixed FixedApproxDistance(Fixed dx, Fixed dy);
/// The point q of segment a-b nearest to p; answers the estimated distance p-q.
Fixed FixedNearestPointOnSegment(const FixedPoint& a, const FixedPoint& b, const FixedPoint& p,
                                 FixedPoint& q);

}  // namespace vidadi
