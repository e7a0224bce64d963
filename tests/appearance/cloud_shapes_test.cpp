// Ellipse parameters and cloudy borders: scallops where they belong.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "appearance/shapes/cloudy_shape.h"
#include "appearance/shapes/param_shape.h"
#include "core/host/host_error.h"
#include "core/objects/drawing_errors.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// The point at an angle in radians on the arc's whole circle; nothing checks that the angle lies
// between the arc's own start and end.
DoublePoint OnArc(const CloudArc& arc, double angle) {
  return {arc.centerX + arc.radius * std::cos(angle), arc.centerY + arc.radius * std::sin(angle)};
}

TEST(CloudShapes, EllipseParametersAndLengths) {
  verdant::testing::LiveHost();
  const CEllipse circle(10, 10);
  EXPECT_NEAR(circle.PointAt(0).x, 10, 1e-12);
  // The parameter counts turns, not radians: a quarter turn from (10, 0) leads to y = -10.
  EXPECT_NEAR(circle.PointAt(0.25).y, -10, 1e-12);
  EXPECT_NEAR(circle.PointAt(0.5).x, -10, 1e-12);
  // A little less than the true circumference of 62.8319. The gap of 0.0104 is wider than the
  // tolerance, so an exact formula would fail here.
  EXPECT_NEAR(circle.ArcLength(0, 1, -1), 62.8215, 1e-3);
  EXPECT_NEAR(circle.ParamAtFraction(0, 1, 0.5), 0.5, 1e-3);
  DoubleVector params;
  CEllipse(50, 10).Subdivide(4, 0, 1, params);
  // Four parts have five bounds, both ends included. The quarters of an ellipse are equally long
  // by symmetry, so even this flat one is divided at 0, 0.25, 0.5, 0.75 and 1.
  ASSERT_EQ(params.size(), 5u);
  for (int i = 0; i <= 4; ++i) EXPECT_NEAR(params[i], i / 4.0, 2e-3);
  EXPECT_NEAR(EllipsePerimeter(50, 30), 255.27, 0.01);
  EXPECT_EQ(CloudArcCount(EllipsePerimeter(50, 30), 1, 1), 29);
}

TEST(CloudShapes, EllipseScallopsSitEvenlyAndMeetOutside) {
  verdant::testing::LiveHost();
  const CEllipse ellipse(60, 40);
  std::vector<CloudArc> arcs;
  ellipse.MakeCloudArcs(24, 0.6, arcs);
  ASSERT_EQ(arcs.size(), 24u);
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    const CloudArc& arc = arcs[i];
    // The index wraps round, so the joint between the last scallop and the first is checked too.
    const CloudArc& next = arcs[(i + 1) % arcs.size()];
    // Centres on the ellipse, equally spaced.
    EXPECT_NEAR(std::pow(arc.centerX / 60, 2) + std::pow(arc.centerY / 40, 2), 1, 1e-9);
    // The perimeter is about 317.3, so neighbours lie about 13.2 apart along the curve. The
    // straight distance is slightly shorter, which the tolerance of 0.5 absorbs.
    EXPECT_NEAR(std::hypot(next.centerX - arc.centerX, next.centerY - arc.centerY),
                EllipsePerimeter(60, 40) / 24, 0.5);  // chords of equal arcs
    // This scallop's end is the next one's start: one point, outside the ellipse.
    const DoublePoint end = OnArc(arc, arc.endAngle);
    const DoublePoint start = OnArc(next, next.startAngle);
    EXPECT_NEAR(end.x, start.x, 1e-9);
    EXPECT_NEAR(end.y, start.y, 1e-9);
    // The left side is 1 on the ellipse and greater outside it.
    EXPECT_GT(std::pow(end.x / 60, 2) + std::pow(end.y / 40, 2), 1);
  }
  EXPECT_EQ(CatchHostError([&] { ellipse.MakeCloudArcs(1, 0.6, arcs); }), kErrUnusableGeometry);
}

TEST(CloudShapes, PolygonScallopsFollowTheOutlineClockwise) {
  verdant::testing::LiveHost();
  const std::vector<DoublePoint> clockwise{{0, 0}, {0, 100}, {150, 100}, {150, 0}, {0, 0}};
  // The same closed outline walked the other way. Both lists begin and end at (0, 0), so the
  // scallops must agree index by index.
  const std::vector<DoublePoint> counter(clockwise.rbegin(), clockwise.rend());
  std::vector<CloudArc> a, b;
  DrawCloudyShape(2, 1, clockwise, a);
  DrawCloudyShape(2, 1, counter, b);
  ASSERT_EQ(a.size(), b.size());
  // Here r is 8.5, which makes the spacing 5 * 8.5 / 3 = 14.17. The sides hold 150 / 14.17 = 10.6
  // and 100 / 14.17 = 7.1 of these, rounded up to 11 and 8, or 38 in all.
  const double r = 4 * 2 + 0.5;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_DOUBLE_EQ(a[i].centerX, b[i].centerX);
    EXPECT_DOUBLE_EQ(a[i].startAngle, b[i].startAngle);
    EXPECT_DOUBLE_EQ(a[i].radius, r);
    // Each joint lies outside the rectangle, and the next scallop starts there.
    const CloudArc& next = a[(i + 1) % a.size()];
    const DoublePoint end = OnArc(a[i], a[i].endAngle);
    const DoublePoint start = OnArc(next, next.startAngle);
    EXPECT_NEAR(end.x, start.x, 1e-9) << i;
    EXPECT_NEAR(end.y, start.y, 1e-9) << i;
    EXPECT_TRUE(end.x < 0 || end.x > 150 || end.y < 0 || end.y > 100) << i;
  }
  // A 150 x 100 rectangle with spacing 5r/3: 11 and 8 scallops per long and short side.
  EXPECT_EQ(a.size(), 2 * (11 + 8) + 0u);
}

TEST(CloudShapes, TinyIntensitiesAreBounded) {
  verdant::testing::LiveHost();
  EXPECT_EQ(CloudArcCount(EllipsePerimeter(300, 400), 1.0 / 65536, 0), kMaxCloudArcs);
  std::vector<CloudArc> arcs;
  // By the radius rule used above, r is 4.5 / 65536 and the spacing 7.5 / 65536, so an outline
  // 2800 long would need some 24 million scallops. The upper bound allows one beyond the cap for
  // each of the four sides.
  DrawCloudyShape(1.0 / 65536, 1.0 / 65536, {{0, 0}, {0, 800}, {600, 800}, {600, 0}, {0, 0}}, arcs);
  EXPECT_GT(arcs.size(), 1000u);
  EXPECT_LE(arcs.size(), static_cast<std::size_t>(kMaxCloudArcs) + 4);
}

TEST(CloudShapes, OpenPolylinesAndDegenerateInput) {
  verdant::testing::LiveHost();
  std::vector<CloudArc> arcs;
  DrawCloudyShape(1, 1, {{0, 0}, {0, 20}, {20, 20}}, arcs);  // clockwise: kept in order
  ASSERT_FALSE(arcs.empty());
  // Open: the first scallop keeps the start it got from its own segment.
  const double r = 4.5;
  const double s = r * 5 / 3;
  double expected = 0;
  // The path starts upwards from (0, 0), so the second circle sits one spacing before the start on
  // the same line. An open path has no last scallop to meet there.
  CircleIntersectionAngles({0, 0, r, 0, 0}, {0, -s, r, 0, 0}, &expected, nullptr);
  EXPECT_DOUBLE_EQ(arcs.front().startAngle, expected);
  arcs.clear();
  // Two equal points make a path without length, which yields no scallops and, unlike a single
  // point below, no error.
  DrawCloudyShape(1, 1, {{5, 5}, {5, 5}}, arcs);
  EXPECT_TRUE(arcs.empty());
  // The side of 3 is shorter than the spacing of 7.5 and still gets one scallop, centred on its
  // first point.
  DrawCloudyShape(1, 1, {{0, 0}, {3, 0}}, arcs);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].centerX, 0);
  // Zero is refused for either of the first two arguments, even when the other is valid.
  for (const auto& bad : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
    EXPECT_EQ(CatchHostError([&] {
                DrawCloudyShape(bad.first, bad.second, {{0, 0}, {9, 0}}, arcs);
              }),
              kErrUnusableGeometry);
  }
  EXPECT_EQ(CatchHostError([&] { DrawCloudyShape(1, 1, {{0, 0}}, arcs); }), kErrUnusableGeometry);
  // A side that is a whole number of spacings long: no coinciding scallops.
  const double side = 4 * s;
  arcs.clear();
  EXPECT_EQ(CatchHostError([&] {
              DrawCloudyShape(1, 1, {{0, 0}, {0, side}, {side, side}, {side, 0}, {0, 0}}, arcs);
            }),
            0);
  EXPECT_EQ(arcs.size(), 16u);
}

}  // namespace
}  // namespace vidadi
