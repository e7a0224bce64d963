// Fitting Bezier segments to polylines.
#include "core/geometry/curve_fitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/geometry/vector_ops.h"

namespace {

using vidadi::DoublePoint;
using vidadi::FitBezierCurve;

constexpr double kTolerance = 1e-9;

void ExpectNear(DoublePoint a, DoublePoint b) {
  EXPECT_NEAR(a.x, b.x, kTolerance);
  EXPECT_NEAR(a.y, b.y, kTolerance);
}

/// Every segment starts where the one before ended.
void ExpectChained(const std::vector<DoublePoint>& out) {
  ASSERT_EQ(out.size() % 4, 0u);
  for (std::size_t i = 4; i < out.size(); i += 4) EXPECT_EQ(out[i], out[i - 1]);
}

TEST(CurveFitter, TwoPointsGiveOneSegmentWithArmsOfAThirdOfTheChord) {
  const std::vector<DoublePoint> points{{0, 0}, {3, 0}};
  const auto out = FitBezierCurve(points, 1.0);
  ASSERT_EQ(out.size(), 4u);
  ExpectNear(out[0], {0, 0});
  ExpectNear(out[1], {1, 0});
  ExpectNear(out[2], {2, 0});
  ExpectNear(out[3], {3, 0});
}

TEST(CurveFitter, EvenlySpacedCollinearPointsFitOneSegment) {
  std::vector<DoublePoint> points;
  for (int i = 0; i <= 10; ++i) points.push_back({i * 1.0, i * 0.5});
  const auto out = FitBezierCurve(points, 0.01);
  ASSERT_EQ(out.size(), 4u);
  ExpectNear(out.front(), points.front());
  ExpectNear(out.back(), points.back());
}

TEST(CurveFitter, ASharpCornerSplitsThereWithTheAveragedTangent) {
  // Up a steep slope and straight down again: no single cubic follows it.
  std::vector<DoublePoint> points;
  for (int i = 0; i <= 5; ++i) points.push_back({i * 1.0, i * 4.0});
  for (int i = 6; i <= 10; ++i) points.push_back({i * 1.0, (10 - i) * 4.0});
  const auto out = FitBezierCurve(points, 0.5);
  ExpectChained(out);
  // The first split falls on the corner. The tangent there is the normalized
  // mean of the chords around it, here horizontal, so the arms on either
  // side of the corner lie level with it.
  std::size_t join = 0;
  while (join + 4 < out.size() && out[join + 3] != DoublePoint{5, 20}) join += 4;
  ASSERT_LT(join + 4, out.size());
  EXPECT_NEAR(out[join + 2].y, 20, kTolerance);
  EXPECT_NEAR(out[join + 5].y, 20, kTolerance);
  EXPECT_LT(out[join + 2].x, 5);
  EXPECT_GT(out[join + 5].x, 5);
}

TEST(CurveFitter, AnArcStaysWithinTheErrorOfEveryPoint) {
  std::vector<DoublePoint> points;
  constexpr int kSteps = 60;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = std::numbers::pi * i / kSteps;
    points.push_back({50 * std::cos(a), 50 * std::sin(a)});
  }
  constexpr double kError = 1.0;
  const auto out = FitBezierCurve(points, kError);
  ExpectChained(out);
  ASSERT_GE(out.size(), 4u);
  for (const DoublePoint& p : points) {
    double nearest = 1e9;
    for (std::size_t s = 0; s < out.size(); s += 4)
      for (int k = 0; k <= 200; ++k) {
        const DoublePoint q = vidadi::EvaluateBezier(3, std::span(out).subspan(s, 4), k / 200.0);
        nearest = std::min(nearest, vidadi::VectorLength(q - p));
      }
    EXPECT_LT(nearest, kError);
  }
}

TEST(CurveFitter, DegenerateInputGivesFiniteSegments) {
  EXPECT_TRUE(FitBezierCurve(std::vector<DoublePoint>{{4, 4}}, 1.0).empty());
  // A tap: every point the same. Nothing may come out as NaN.
  const auto out = FitBezierCurve(std::vector<DoublePoint>{{4, 4}, {4, 4}, {4, 4}}, 1.0);
  ASSERT_FALSE(out.empty());
  for (const DoublePoint& p : out) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, (DoublePoint{4, 4}));
  }
  // Repeated points inside a stroke.
  const auto repeated =
      FitBezierCurve(std::vector<DoublePoint>{{0, 0}, {0, 0}, {5, 1}, {5, 1}, {10, 0}}, 1.0);
  for (const DoublePoint& p : repeated) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
