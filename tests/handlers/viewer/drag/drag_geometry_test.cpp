// Where dragged annotations may go: a moved group kept on its page, boxes
// resized by corners and edges, and rotations snapped to 45 degrees.
#include "handlers/viewer/drag/drag_geometry.h"

#include <gtest/gtest.h>

#include "handlers/viewer/handles/hit_parts.h"

namespace vidadi {
namespace {

DoubleRect Box(double left, double bottom, double right, double top) {
  return {.bottom = bottom, .left = left, .right = right, .top = top};
}

const DoubleRect kLetter = Box(0, 0, 612, 792);

TEST(DragGeometry, MovedGroupIsPushedBackOntoThePage) {
  // 605 wide cannot keep 5 units off both edges: it goes against the edge.
  const DoubleRect wide = Box(0, 100, 605, 200);
  auto at = ClampMoveToPage(kLetter, wide, {300, 150}, {310, 150});
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->x, 307);  // right side at 612
  // 600 wide stops 5 inside the edge.
  const DoubleRect fits = Box(0, 100, 600, 200);
  at = ClampMoveToPage(kLetter, fits, {300, 150}, {320, 150});
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->x, 307);  // right side at 607
  // Inside as it is: unchanged.
  EXPECT_EQ(*ClampMoveToPage(kLetter, Box(10, 10, 50, 50), {20, 20}, {40, 60}),
            (DoublePoint{40, 60}));
  // Off the page, or too big for it: not allowed.
  EXPECT_FALSE(ClampMoveToPage(kLetter, Box(10, 10, 50, 50), {20, 20}, {-5, 60}));
  EXPECT_FALSE(ClampMoveToPage(kLetter, Box(0, 0, 612, 50), {20, 20}, {30, 60}));
}

TEST(DragGeometry, CornersAndEdgesMoveTheirSides) {
  const DoubleRect start = Box(100, 100, 200, 150);
  EXPECT_EQ(ResizeBox(start, kHitTopLeft, {90, 170}, false, kLetter), Box(90, 100, 200, 170));
  EXPECT_EQ(ResizeBox(start, kHitBottomRight, {260, 80}, false, kLetter), Box(100, 80, 260, 150));
  EXPECT_EQ(ResizeBox(start, kHitLeftEdge, {50, 999}, false, kLetter), Box(50, 100, 200, 150));
  EXPECT_EQ(ResizeBox(start, kHitTopEdge, {999, 300}, false, kLetter), Box(100, 100, 200, 300));
  // Past the page edge: clipped to the page box.
  EXPECT_EQ(ResizeBox(start, kHitTopRight, {700, 160}, false, kLetter), Box(100, 100, 612, 160));
}

TEST(DragGeometry, KeptRatioIsTheStartingOne) {
  const DoubleRect start = Box(100, 100, 200, 150);  // height / width = 0.5
  // Dragged taller than the ratio: the height follows the width.
  EXPECT_EQ(ResizeBox(start, kHitTopRight, {300, 400}, true, kLetter), Box(100, 100, 300, 200));
  EXPECT_EQ(ResizeBox(start, kHitBottomLeft, {0, 0}, true, kLetter), Box(0, 50, 200, 150));
  // Dragged wider than the ratio: the width follows the height.
  EXPECT_EQ(ResizeBox(start, kHitTopRight, {400, 200}, true, kLetter), Box(100, 100, 300, 200));
  // Clipped at the page edge, then brought back to the ratio.
  EXPECT_EQ(ResizeBox(start, kHitTopRight, {700, 500}, true, kLetter), Box(100, 100, 612, 356));
}

TEST(DragGeometry, EdgesAndFlatBoxesHaveNoRatioToKeep) {
  // Shift on an edge only moves that side (it used to fail the drag).
  const DoubleRect start = Box(100, 100, 200, 150);
  EXPECT_EQ(ResizeBox(start, kHitLeftEdge, {50, 0}, true, kLetter), Box(50, 100, 200, 150));
  EXPECT_EQ(ResizeBox(start, kHitBottomEdge, {0, 20}, true, kLetter), Box(100, 20, 200, 150));
  // A box without width keeps no ratio and stays finite.
  EXPECT_EQ(ResizeBox(Box(100, 100, 100, 150), kHitTopRight, {150, 200}, true, kLetter),
            Box(100, 100, 150, 200));
}

TEST(DragGeometry, RotationSnapsToTheNearest45Degrees) {
  EXPECT_DOUBLE_EQ(RotationDelta({0, 0}, {-20, 20}, 0, false), 40);
  // From 10 degrees, 40 more lands on 45, not 55.
  EXPECT_DOUBLE_EQ(RotationDelta({0, 0}, {-20, 20}, 10, true), 35);
  // Backwards rounds to the nearest multiple too, not toward zero.
  EXPECT_DOUBLE_EQ(RotationDelta({0, 0}, {15, -15}, 0, true), -45);
  EXPECT_DOUBLE_EQ(RotationDelta({0, 0}, {5, -5}, 0, true), 0);
}

}  // namespace
}  // namespace vidadi
