// Double-precision rectangles and points: the operations whose arithmetic
// is easy to get subtly wrong (edges, clipping, rotation).
#include "core/geometry/double_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/host/host_error.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::DoublePoint;
using vidadi::DoubleRect;

constexpr DoubleRect kTen{.bottom = 0, .left = 0, .right = 10, .top = 10};

TEST(DoubleRect, IntersectNeedsPositiveAreaAndNormalizesItsInputs) {
  struct Case {
    DoubleRect other;
    bool overlaps;
    DoubleRect out;
  };
  const Case cases[] = {
      {{.bottom = 5, .left = 5, .right = 15, .top = 15}, true, {5, 5, 10, 10}},
      // sharing an edge: no area, the shared edge as a zero-width result
      {{.bottom = 0, .left = 10, .right = 20, .top = 10}, false, {0, 10, 10, 10}},
      // given upside down and right to left
      {{.bottom = 15, .left = 15, .right = 5, .top = 5}, true, {5, 5, 10, 10}},
      {{.bottom = 20, .left = 20, .right = 30, .top = 30}, false, {20, 20, 10, 10}},
  };
  for (const Case& c : cases) {
    DoubleRect out;
    EXPECT_EQ(kTen.Intersect(c.other, out), c.overlaps);
    EXPECT_EQ(out, c.out);
  }
}

TEST(DoubleRect, ContainmentAndEdgesAreInclusiveWhereSaidAndStrictWhereSaid) {
  EXPECT_TRUE(kTen.Contains(kTen));
  EXPECT_TRUE(kTen.ContainsPoint({10, 0}));
  EXPECT_FALSE(kTen.ContainsPoint({10.001, 0}));
  EXPECT_TRUE(kTen.IsNearLeftEdge({0.5, 10}, 1));
  EXPECT_FALSE(kTen.IsNearLeftEdge({1, 5}, 1));   // the tolerance is strict
  EXPECT_FALSE(kTen.IsNearTopEdge({11, 10}, 1));  // beyond the edge's extent
  EXPECT_TRUE(kTen.IsNearBottomEdge({3, -0.5}, 1));
  EXPECT_TRUE(kTen.IsNearRightEdge({10.5, 3}, 1));
}

TEST(DoubleRect, ClampAndMargins) {
  DoublePoint inside{3, 4};
  EXPECT_FALSE(kTen.ClampPoint(inside));
  DoublePoint outside{-3, 14};
  EXPECT_TRUE(kTen.ClampPoint(outside));
  EXPECT_EQ(outside, (DoublePoint{0, 10}));

  const DoubleRect inner{.bottom = 1, .left = 2, .right = 7, .top = 6};
  DoubleRect margins;
  inner.MarginsWithin(kTen, margins);
  EXPECT_EQ(margins, (DoubleRect{.bottom = 1, .left = 2, .right = 3, .top = 4}));
  DoubleRect round = kTen;
  EXPECT_EQ(round.InsetByMargins(margins), inner);
  EXPECT_EQ(round.OutsetByMargins(margins), kTen);
}

TEST(DoubleRect, ClipSegmentEndStopsAtTheNearerBound) {
  struct Case {
    DoublePoint end;
    bool moved;
    DoublePoint clipped;
  };
  const Case cases[] = {
      {{20, 5}, true, {10, 5}},     {{5, -5}, true, {5, 0}},
      {{25, 15}, true, {10, 7.5}},   // the x bound is reached first
      {{10, 25}, true, {6.25, 10}},  // the y bound is reached first
      {{8, 8}, false, {8, 8}},
  };
  for (const Case& c : cases) {
    DoublePoint end = c.end;
    EXPECT_EQ(kTen.ClipSegmentEnd({5, 5}, end), c.moved);
    EXPECT_EQ(end, c.clipped);
  }
}

TEST(DoubleRect, RotationKeepsTheRectangleNormalized) {
  const DoubleRect r{.bottom = 0, .left = 0, .right = 2, .top = 1};
  struct Case {
    int angle;
    DoubleRect rotated;
  };
  const Case cases[] = {
      {0, r},
      {90, {.bottom = 0, .left = -1, .right = 0, .top = 2}},
      {180, {.bottom = -1, .left = -2, .right = 0, .top = 0}},
      {270, {.bottom = -2, .left = 0, .right = 1, .top = 0}},
  };
  for (const Case& c : cases) {
    DoubleRect copy = r;
    EXPECT_EQ(copy.Rotate(c.angle), c.rotated) << c.angle;
    DoubleRect normal = copy;
    EXPECT_EQ(normal.Normalize(), copy) << c.angle;
  }
}

TEST(DoubleRect, BadAnglesAndClipsFromOutsideRaiseBadParameter) {
  verdant::testing::LiveHost();
  EXPECT_EQ(vidadi::CatchHostError([] {
              vidadi::RotateDoublePoint({1, 1}, 45);
            }),
            kErrBadParameter);
  EXPECT_EQ(vidadi::CatchHostError([] {
              DoubleRect r = kTen;
              r.Rotate(-90);
            }),
            kErrBadParameter);
  EXPECT_EQ(vidadi::CatchHostError([] {
              DoublePoint end{5, 5};
              kTen.ClipSegmentEnd({-1, 5}, end);
            }),
            kErrBadParameter);
}

TEST(DoublePoint, TransformWithoutRotationLeavesZeroCoordinatesToTheTranslation) {
  const double inf = std::numeric_limits<double>::infinity();
  DoublePoint p{0, 2};
  p.Transform({.a = inf, .b = 0, .c = 0, .d = 3, .h = 1, .v = 1});
  EXPECT_EQ(p, (DoublePoint{1, 7}));

  DoublePoint q{1, 2};
  q.Transform({.a = 0, .b = 1, .c = -1, .d = 0, .h = 10, .v = 20});  // a quarter turn
  EXPECT_EQ(q, (DoublePoint{8, 21}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE((DoublePoint{nan, 0}), (DoublePoint{nan, 0}));
}

}  // namespace
