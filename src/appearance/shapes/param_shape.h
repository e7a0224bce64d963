#pragma once
// Closed parametric curves (parameter 0 to 1) measured by arc length, and
// the ellipse that the Circle annotation's cloudy border follows.

#include <vector>

#include "appearance/shapes/cloud_arc.h"
#include "core/geometry/double_point.h"

namespace vidadi {

using DoubleVector = std::vector<double>;

class CParamShape {
 public:
  static constexpr int kDefaultSteps = 100;

  virtual ~CParamShape() = default;

  /// n scallops of equal spacing around the curve, radius `factor` times the
  /// longer distance to a neighbour.
  virtual void MakeCloudArcs(int n, double factor, std::vector<CloudArc>& out) const;
  /// The length of the polyline of `steps` chords (negative: 100) from t0 to t1.
  virtual double ArcLength(double t0, double t1, int steps) const;
  /// The parameter at which the length from t0 reaches `fraction` of the
  /// length from t0 to t1, found by bisection.
  virtual double ParamAtFraction(double t0, double t1, double fraction) const;
  virtual DoublePoint PointAt(double t) const = 0;
  virtual void PointsAt(const DoubleVector& params, std::vector<DoublePoint>& out) const;
  /// n + 1 parameters cutting t0..t1 into n pieces of equal length.
  virtual void Subdivide(int n, double t0, double t1, DoubleVector& out) const;
};

/// An ellipse about the origin; t runs clockwise from the rightmost point.
class CEllipse : public CParamShape {
 public:
  CEllipse(double a, double b) : a_(a), b_(b) {}
  DoublePoint PointAt(double t) const override;

 private:
  double a_;
  double b_;
};

/// Ramanujan's first approximation of an ellipse's perimeter.
double EllipsePerimeter(double a, double b);

}  // namespace vidadi
