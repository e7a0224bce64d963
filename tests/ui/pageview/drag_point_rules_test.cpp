// The pure rules behind the dragged-point constraints: square boxes, the
// eight 45-degree directions and the nearer axis.
#include "ui/pageview/drag_point_rules.h"

#include <gtest/gtest.h>

namespace vidadi {

void PrintTo(const DoublePoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

struct RuleCase {
  DoublePoint point;
  DoublePoint expected;
};

TEST(DragPointRules, EighthsChooseTheNearestDirection) {
  const DoublePoint anchor{0, 0};
  const RuleCase cases[] = {
      {{10, 3}, {10, 0}},   // about 17 degrees: horizontal
      {{10, 6}, {8, 8}},    // about 31 degrees: diagonal, whole part of sqrt(136)/sqrt(2)
      {{-10, 6}, {-8, 8}},  // mirrored diagonal
      {{10, -6}, {8, -8}},  // y down the other way
      {{-10, -6}, {-8, -8}}, {{2, 10}, {0, 10}},     // near vertical
      {{1, -10}, {0, -10}},  {{-10, -1}, {-10, 0}},  // near the negative horizontal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestEighthFromAnchor(anchor, c.point), c.expected)
        << "from (" << c.point.x << ", " << c.point.y << ")";
  }
  // Offsets are taken from the anchor, wherever it lies.
  EXPECT_EQ(NearestEighthFromAnchor({100, 50}, {110, 56}), (DoublePoint{108, 58}));
}

TEST(DragPointRules, SquareKeepsTheSmallerOffsetWithEachSign) {
  const DoublePoint anchor{20, 20};
  EXPECT_EQ(SquareFromAnchor(anchor, {27, 17}), (DoublePoint{23, 17}));  // +7, -3 gives +3, -3
  EXPECT_EQ(SquareFromAnchor(anchor, {10, 40}), (DoublePoint{10, 30}));
  // A zero offset counts as positive: the other shrinks to nothing.
  EXPECT_EQ(SquareFromAnchor(anchor, {20, 5}), (DoublePoint{20, 20}));
}

TEST(DragPointRules, AxisGoesToTheNearerOfHorizontalAndVertical) {
  const DoublePoint anchor{0, 0};
  EXPECT_EQ(NearestAxisFromAnchor(anchor, {10, 10}), (DoublePoint{10, 0}));  // 45 degrees: across
  EXPECT_EQ(NearestAxisFromAnchor(anchor, {3, 10}), (DoublePoint{0, 10}));
  EXPECT_EQ(NearestAxisFromAnchor(anchor, {3, -10}), (DoublePoint{0, -10}));
  EXPECT_EQ(NearestAxisFromAnchor(anchor, {-10, 4}), (DoublePoint{-10, 0}));
}

}  // namespace
}  // namespace vidadi
