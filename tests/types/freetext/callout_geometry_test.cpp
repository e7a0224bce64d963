// Callout geometry: which edge a point is on, which lines are acceptable,
// the end and knee chosen for a box, moving a box out of its line's way,
// keeping boxes on the page and the typewriter's first box.
#include <gtest/gtest.h>

#include "types/freetext/callout_geometry.h"

namespace vidadi {
namespace {

// DoubleRect is {bottom, left, right, top}.
const DoubleRect kBox{0, 0, 100, 50};
const DoubleRect kPage{0, 0, 612, 792};

void ExpectPoint(const DoublePoint& p, double x, double y) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
}

TEST(CalloutGeometry, EdgesAreTestedBottomLeftRightTop) {
  const struct {
    DoublePoint point;
    CalloutEdge edge;
  } cases[] = {
      {{50, 0}, kBottomEdge},  {{0, 0}, kBottomEdge}, {{100, 0}, kBottomEdge},
      {{0, 25}, kLeftEdge},    {{0, 50}, kLeftEdge},  {{100, 50}, kRightEdge},
      {{100, 20}, kRightEdge}, {{50, 50}, kTopEdge},  {{50, 50.0005}, kTopEdge},
      {{50, 25}, kNoEdge},     {{-1, 25}, kNoEdge},   {{150, 0}, kNoEdge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(EdgeOfPoint(c.point, kBox), c.edge);
  }
}

TEST(CalloutGeometry, ValidLinesLeaveTheBoxSquareAndPassItsSide) {
  const struct {
    DoublePoint end, knee, start;
    bool valid;
  } cases[] = {
      {{0, 25}, {-12, 25}, {-50, 25}, true},      // straight out to the left
      {{0, 25}, {-12, 25}, {-5, 200}, true},      // steeply up, past the top corner
      {{0, 25}, {-12, 25}, {50, 30}, false},      // back into the box
      {{0, 25}, {0, 25}, {-50, 25}, false},       // knee on the end
      {{0, 25}, {-12, 26}, {-50, 25}, false},     // knee not square to the edge
      {{0, 25}, {12, 25}, {-50, 25}, false},      // knee inside
      {{0, 25}, {-12, 25}, {-12, 25}, false},     // start on the knee
      {{50, 25}, {38, 25}, {-50, 25}, false},     // end on no edge
      {{50, 50}, {50, 62}, {50, 300}, true},      // top, straight up
      {{50, 0}, {50, -12}, {20, -100}, true},     // bottom
      {{100, 25}, {112, 25}, {300, 25}, true},    // right
      {{100, 25}, {112, 25}, {-300, 25}, false},  // right, through the box
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
    EXPECT_EQ(IsCalloutValid(c.end, c.knee, c.start, kBox), c.valid);
  }
}

TEST(CalloutGeometry, FittingChoosesTheNearerSideThenTopOrBottom) {
  const struct {
    DoublePoint start;
    bool fits;
    DoublePoint end, knee;
  } cases[] = {
      {{-50, 25}, true, {0, 25}, {-12, 25}},   {{300, 40}, true, {100, 25}, {112, 25}},
      {{50, 500}, true, {50, 50}, {50, 62}},    // straight above: top
      {{50, -500}, true, {50, 0}, {50, -12}},   // straight below: bottom
      {{60, 30}, false, {100, 25}, {112, 25}},  // inside: nearer side, false
      {{20, 30}, false, {0, 25}, {-12, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
    DoublePoint end{}, knee{};
    EXPECT_EQ(FitCallout(end, knee, true, c.start, kBox), c.fits);
    ExpectPoint(end, c.end.x, c.end.y);
    ExpectPoint(knee, c.knee.x, c.knee.y);
  }
}

TEST(CalloutGeometry, WithoutRefitAValidLineIsSnappedAndKept) {
  DoublePoint end{0.0004, 40}, knee{-20.0004, 40};
  EXPECT_TRUE(FitCallout(end, knee, false, {-80, 100}, kBox));
  ExpectPoint(end, 0, 40);
  ExpectPoint(knee, -20.0008, 40);

  // An invalid line is fitted anew.
  DoublePoint badEnd{50, 25}, badKnee{40, 25};
  EXPECT_TRUE(FitCallout(badEnd, badKnee, false, {-50, 25}, kBox));
  ExpectPoint(badEnd, 0, 25);
}

TEST(CalloutGeometry, RelocatingPutsTheBoxBesideTheStart) {
  // A start inside the box: the box is moved, keeping its size.
  DoubleRect box{300, 300, 400, 350};
  DoublePoint end{400, 325}, knee{412, 325};
  const DoublePoint start{350, 325};
  RelocateCalloutBox(end, knee, kPage, start, box);
  EXPECT_DOUBLE_EQ(box.GetWidth(), 100);
  EXPECT_DOUBLE_EQ(box.GetHeight(), 50);
  // The end was on the right edge: the box goes left of the start, its
  // right edge 24 units away.
  EXPECT_DOUBLE_EQ(box.right, 326);
  EXPECT_TRUE(IsCalloutValid(end, knee, start, box));

  // Near the page's right edge that place is off the page; another is taken.
  DoubleRect edgeBox{300, 500, 600, 350};
  DoublePoint e2{500, 325}, k2{488, 325};
  const DoublePoint s2{560, 325};
  RelocateCalloutBox(e2, k2, kPage, s2, edgeBox);
  EXPECT_TRUE(kPage.Contains(edgeBox));
  EXPECT_DOUBLE_EQ(edgeBox.right, 536);  // the side along the box's width wins
  EXPECT_TRUE(IsCalloutValid(e2, k2, s2, edgeBox));
}

TEST(CalloutGeometry, BoxesAreShiftedOntoThePageNeverResized) {
  const struct {
    DoubleRect box, moved;
  } cases[] = {
      {{10, -30, 70, 40}, {10, 0, 100, 40}},  {{10, 600, 700, 40}, {10, 512, 612, 40}},
      {{-20, 10, 110, 10}, {0, 10, 110, 30}}, {{780, 10, 110, 800}, {772, 10, 110, 792}},
      {{10, 10, 110, 40}, {10, 10, 110, 40}},
  };
  for (const auto& c : cases) {
    DoubleRect box = c.box;
    MoveRectIntoPage(kPage, box);
    EXPECT_EQ(box, c.moved);
  }
}

TEST(CalloutGeometry, TypewriterBoxesTurnWithThePage) {
  const LineMetrics metrics{9, 3, 14};
  const struct {
    int rotation;
    DoubleRect box;
  } cases[] = {
      {0, {697, 100, 114, 709}},
      {90, {700, 91, 103, 714}},
      {180, {691, 86, 100, 703}},
      {270, {686, 97, 109, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    EXPECT_EQ(TypewriterBox({100, 700}, metrics, c.rotation), c.box);
  }
}

}  // namespace
}  // namespace vidadi
