// Fixed-point rectangles, matrices and distances, through the host's arithmetic.
#include <gtest/gtest.h>

#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/fixed_rect_ops.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Checks the rectangle, quad, matrix and distance helpers against results worked out by hand. F
// and R build fixed values from doubles, so that inputs and expected results read as plain points.
// Every test calls LiveHost() before anything else, because the arithmetic under test runs through
// the host's tables in gHost. Most comparisons are exact, and a tolerance appears only where
// rounding reaches the last bits.
Fixed F(double value) { return Fixed::FromDouble(value); }
FixedRect R(double left, double top, double right, double bottom) {
  return {F(left), F(top), F(right), F(bottom)};
}

TEST(FixedGeometry, RectanglesSortAndIntersect) {
  verdant::testing::LiveHost();
  FixedRect out{};
  FixedRectFromCorners(out, R(10, 0, 0, 10));
  EXPECT_EQ(out, R(0, 10, 10, 0));
  // Each axis is put in order by itself, with left at most right and bottom at most top. In the
  // second row both pairs swap: -5 and -20, then -8 and 4. A rectangle without width or height
  // stays as it is.
  const struct {
    FixedRect in, normal;
  } cases[] = {{R(10, 0, 0, 10), R(0, 10, 10, 0)},
               {R(-5, -8, -20, 4), R(-20, 4, -5, -8)},
               {R(0, 5, 0, 0), R(0, 5, 0, 0)},
               {R(0, 0, 0, 0), R(0, 0, 0, 0)}};
  for (const auto& c : cases) {
    FixedRect r = c.in;
    FixedRectNormalize(r);
    EXPECT_EQ(r, c.normal);
  }
  // Rectangles that only touch still intersect: both have the edge x = 10, so the result has no
  // width but counts as true. Starting the second one at 11 leaves a gap.
  EXPECT_TRUE(FixedRectIntersect(out, R(0, 10, 10, 0), R(10, 10, 20, 0)));
  EXPECT_EQ(out.left, out.right);
  EXPECT_FALSE(FixedRectIntersect(out, R(0, 10, 10, 0), R(11, 10, 20, 0)));
  FixedQuad quad{};
  FixedRectToQuad(R(0, 10, 10, 0), quad);
  // Corners belong to the quad, while 10.5 is half a point past its right edge.
  EXPECT_TRUE(FixedQuadContainsPoint(quad, {F(0), F(0)}));
  EXPECT_TRUE(FixedQuadContainsPoint(quad, {F(10), F(10)}));
  EXPECT_FALSE(FixedQuadContainsPoint(quad, {F(10.5), F(5)}));
  // A quad shrunk to one point, or flattened to a line, holds nothing.
  const FixedQuad point{{F(5), F(5)}, {F(5), F(5)}, {F(5), F(5)}, {F(5), F(5)}};
  EXPECT_FALSE(FixedQuadContainsPoint(point, {F(300), F(-40)}));
  EXPECT_FALSE(FixedQuadContainsPoint(point, {F(5), F(5)}));
  const FixedQuad line{{F(0), F(0)}, {F(10), F(0)}, {F(0), F(0)}, {F(10), F(0)}};
  EXPECT_FALSE(FixedQuadContainsPoint(line, {F(5), F(0)}));
}

TEST(FixedGeometry, MatricesRotateAndConcatenateAsPdfDoes) {
  verdant::testing::LiveHost();
  FixedMatrix m = kIdentityFixedMatrix;
  FixedMatrixRotate(&m, 90);
  EXPECT_NEAR(m.a.ToDouble(), 0, 1e-4);
  EXPECT_NEAR(m.d.ToDouble(), 0, 1e-4);
  EXPECT_EQ(m.b, F(1));
  EXPECT_EQ(m.c, F(-1));
  // Scale after translate: the offset is scaled too.
  FixedMatrix t = kIdentityFixedMatrix;
  FixedMatrixTranslate(t, F(3), F(4));
  FixedMatrixScale(t, F(2), F(3));
  EXPECT_EQ(t, (FixedMatrix{F(2), F(0), F(0), F(3), F(6), F(12)}));
  FixedRect turned{};
  // A quarter turn sends (x, y) to (-y, x), so heights 0 to 50 become x from -50 to 0 and widths 0
  // to 100 become y.
  FixedRectRotate(turned, R(0, 50, 100, 0), 90);
  EXPECT_EQ(turned, R(-50, 100, 0, 0));
  // first * second applies second first.
  const FixedMatrix move{F(1), F(0), F(0), F(1), F(10), F(0)};
  const FixedMatrix scale{F(2), F(0), F(0), F(2), F(0), F(0)};
  FixedMatrix product{};
  // Scaling first leaves the offset at 10. The other order would double it to 20.
  gHost.support->ConcatFixedMatrix(&product, &move, &scale);
  EXPECT_EQ(product, (FixedMatrix{F(2), F(0), F(0), F(2), F(10), F(0)}));
}

TEST(FixedGeometry, Distances) {
  verdant::testing::LiveHost();
  // The estimate is the longer leg plus half the shorter, 4 + 1.5, where the true distance is 5.
  EXPECT_EQ(FixedApproxDistance(F(3), F(4)), F(5.5));
  EXPECT_EQ(FixedApproxDistance(F(0), F(-4)), F(4));
  // Both ends of the segment are (1, 1), so the distance is that between two points, with legs 3
  // and 4.
  EXPECT_DOUBLE_EQ(PointSegmentDistance(1, 1, 1, 1, 4, 5), 5);
  EXPECT_DOUBLE_EQ(PointSegmentDistance(0, 0, 10, 0, 5, 3), 3);
  EXPECT_DOUBLE_EQ(PointSegmentDistance(0, 0, 10, 0, 13, 4), 5);
  FixedPoint q{};
  // 16.16 rounding of t = 0.4 shows in the last bits.
  EXPECT_NEAR(FixedNearestPointOnSegment({F(0), F(0)}, {F(10), F(0)}, {F(4), F(3)}, q).ToDouble(),
              3, 1e-3);
  EXPECT_NEAR(q.x.ToDouble(), 4, 1e-3);
  EXPECT_EQ(q.y, F(0));
  // The foot of the perpendicular would fall before the start, so the nearest point is held at (0,
  // 0). The distance is then the estimate 4 + 1.5, not the exact 5.
  EXPECT_EQ(FixedNearestPointOnSegment({F(0), F(0)}, {F(10), F(0)}, {F(-4), F(3)}, q), F(5.5));
  EXPECT_EQ(q, (FixedPoint{F(0), F(0)}));
  // Segments far longer than 181 points.
  EXPECT_EQ(FixedNearestPointOnSegment({F(0), F(0)}, {F(400), F(0)}, {F(200), F(50)}, q), F(50));
  EXPECT_EQ(q, (FixedPoint{F(200), F(0)}));
  EXPECT_EQ(FixedNearestPointOnSegment({F(-1000), F(0)}, {F(1000), F(0)}, {F(2000), F(0)}, q),
            F(1000));
  EXPECT_EQ(q, (FixedPoint{F(1000), F(0)}));
  EXPECT_EQ(FixedHypot(F(3), F(4)), F(5));
  EXPECT_EQ(FixedMulDiv(F(6), F(4), F(3)), F(8));
}

}  // namespace
}  // namespace vidadi
