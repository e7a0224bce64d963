/*
 * Spaces points evenly along a parametric curve by measuring chords, and turns them into circles
 * whose arcs end where neighbours cross. MakeCloudArcs drives the rest: Subdivide asks
 * ParamAtFraction for each inner parameter, which bisects on ArcLength, and all positions come
 * from the derived class's PointAt.
 */
#include "appearance/shapes/param_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vidadi {
namespace {

// Sixteen halvings narrow the range 0 to 1 to 1/65536.
constexpr int kBisectionSteps = 16;
constexpr double kTolerance = 1000;  // stop within 1/1000 of the target length

}  // namespace

double CParamShape::ArcLength(double t0, double t1, int steps) const {
  if (steps < 0) steps = kDefaultSteps;
  if (steps == 0) return 0;
  double length = 0;
  DoublePoint previous = PointAt(t0);
  for (int i = 1; i <= steps; ++i) {
    const DoublePoint point = PointAt(t0 + i * (t1 - t0) / steps);
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

double CParamShape::ParamAtFraction(double t0, double t1, double fraction) const {
  const double target = ArcLength(t0, t1, kDefaultSteps) * fraction;
  double hi = std::max(t0, t1);
  double lo = std::min(t0, t1);
  double mid = (hi + lo) / 2;
  for (int i = 0; i < kBisectionSteps; ++i) {
    mid = (hi + lo) / 2;
    // Measured from t0 again in each round, which costs a further 101 calls of PointAt.
    const double length = ArcLength(t0, mid, kDefaultSteps);
    // A target of 50 ends the search within 0.05. A target of 0 can't pass this test and runs
    // through all the rounds.
    if (target / kTolerance > std::abs(target - length)) break;
    if (target < length)
      hi = mid;
    else
      lo = mid;
  }
  return mid;
}

void CParamShape::PointsAt(const DoubleVector& params, std::vector<DoublePoint>& out) const {
  for (const double t : params) out.push_back(PointAt(t));
}

void CParamShape::Subdivide(int n, double t0, double t1, DoubleVector& out) const {
  out.clear();
  // Both ends are stored exactly rather than searched for; n = 4 adds the parameters at 1/4, 2/4
  // and 3/4 of the length between them.
  out.push_back(t0);
  for (int i = 1; i < n; ++i) out.push_back(ParamAtFraction(t0, t1, static_cast<double>(i) / n));
  out.push_back(t1);
}

void CParamShape::MakeCloudArcs(int n, double factor, std::vector<CloudArc>& out) const {
  DoubleVector params;
  Subdivide(n, 0, 1, params);
  std::vector<DoublePoint> points;
  PointsAt(params, points);
  points.pop_back();  // repeats the first
  const int count = static_cast<int>(points.size());
  // Wraps indexes round the closed curve. Since % keeps the sign in C++, count is added: with 5
  // points, -1 becomes 4.
  const auto at = [count](int i) { return static_cast<std::size_t>((i % count + count) % count); };
  out.assign(points.size(), CloudArc{});
  for (int i = 0; i < count; ++i) {
    const DoublePoint& p = points[at(i)];
    // With a factor above 0.5, two neighbouring radii together exceed the distance between their
    // centres.
    const double reach = std::max(p.DistanceTo(points[at(i - 1)]), p.DistanceTo(points[at(i + 1)]));
    out[at(i)] = {p.x, p.y, factor * reach, 0, std::numbers::pi};
  }
  // The points run clockwise, so these crossings lie outside the curve.
  std::vector<CloudArc> placed = out;
  for (int i = 0; i < count; ++i) {
    CircleIntersectionAngles(out[at(i)], out[at(i - 1)], &placed[at(i)].startAngle, nullptr);
    CircleIntersectionAngles(out[at(i)], out[at(i + 1)], nullptr, &placed[at(i)].endAngle);
  }
  out = std::move(placed);
}

DoublePoint CEllipse::PointAt(double t) const {
  const double angle = 2 * std::numbers::pi * t;
  // The minus sign makes the curve run clockwise: t = 0.25 gives (0, -b).
  return {a_ * std::cos(angle), -(b_ * std::sin(angle))};
}

double EllipsePerimeter(double a, double b) {
  // Exact for a circle: a = b = 1 gives pi * (6 - 4), which is 2 pi.
  return std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

}  // namespace vidadi
