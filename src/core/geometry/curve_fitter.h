#pragma once
// Fits a chain of cubic Bezier segments to a polyline, staying within a given
// error of its points (the least-squares method with Newton-Raphson
// reparameterization and splitting at the worst point).

#include <span>
#include <vector>

#include "core/geometry/double_point.h"

namespace vidadi {

/// Four points per segment: start, first control point, second control
/// point, end. Consecutive segments repeat their joining point. Fewer than
/// two points give no segments; callers draw a lone point themselves.
std::vector<DoublePoint> FitBezierCurve(std::span<const DoublePoint> points, double error);

/// de Casteljau's construction on the degree + 1 control points.
DoublePoint EvaluateBezier(int degree, std::span<const DoublePoint> controls, double t);

}  // namespace vidadi
