// Dragging a callout's points and box, moving a whole callout, and
// committing geometry whose line would cross its box.
#include <gtest/gtest.h>

#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/freetext/callout_editing.h"

namespace vidadi::types_tests {
namespace {

using CalloutEditing = ShapeTest;

// Box 100..200 x 100..150; the line ends on its left edge.
CalloutGeometry LeftCallout() {
  CalloutGeometry g;
  g.line = {{20, 20}, {88, 125}, {100, 125}};
  g.box = DoubleRect{100, 100, 200, 150};
  return g;
}

CAgg LineValue(const CalloutLine& l) {
  CAgg agg;
  CAggArray& a = agg.AsArray();
  a.Resize(6);
  const double n[] = {l.start.x, l.start.y, l.knee.x, l.knee.y, l.end.x, l.end.y};
  for (std::size_t i = 0; i < 6; ++i) a[i] = CAgg(n[i]);
  return agg;
}

void ExpectPoint(const DoublePoint& p, double x, double y) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
}

TEST(CalloutDragging, EachGrabbedPointMovesItsOwnWay) {
  const CalloutGeometry g = LeftCallout();
  const CalloutGeometry start = DraggedCallout(g, {20, 20}, {30, 5});
  ExpectPoint(start.line.start, 30, 5);

  // On a left edge the knee moves sideways only.
  const CalloutGeometry knee = DraggedCallout(g, {88, 125}, {70, 140});
  ExpectPoint(knee.line.knee, 70, 125);

  // On a top edge, up and down only.
  CalloutGeometry top = g;
  top.line = {{150, 300}, {150, 162}, {150, 150}};
  ExpectPoint(DraggedCallout(top, {150, 162}, {170, 180}).line.knee, 150, 180);

  // The centre moves the box; the line is fitted to it again.
  const CalloutGeometry box = DraggedCallout(g, {150, 125}, {160, 135});
  EXPECT_EQ(box.box, (DoubleRect{110, 110, 210, 160}));
  ExpectPoint(box.line.end, 110, 135);
  ExpectPoint(box.line.knee, 98, 135);

  // The end point itself cannot be grabbed.
  const CalloutGeometry none = DraggedCallout(g, {100, 125}, {0, 0});
  ExpectPoint(none.line.end, 100, 125);
  EXPECT_EQ(none.box, g.box);
}

TEST_F(CalloutEditing, CommittingMovesABoxThatTheLineWouldCross) {
  const CalloutGeometry g = LeftCallout();
  CPDAnnot* annot = Create("FreeText", Props({{"intent", CAgg(A("FreeTextCallout"))},
                                              {"rect", CAgg(g.box)},
                                              {"callout", LineValue(g.line)}}));
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(GetCalloutEndEdge(*annot), kLeftEdge);

  // The start dragged into the box: the box goes beside it.
  DragCalloutPoint(*annot, {20, 20}, {150, 125});
  const CalloutGeometry after = GetCalloutProperties(*annot);
  ExpectPoint(after.line.start, 150, 125);
  EXPECT_FALSE(after.box.ContainsPoint(after.line.start));
  EXPECT_TRUE(IsCalloutValid(after.line.end, after.line.knee, after.line.start, after.box));
  EXPECT_DOUBLE_EQ(after.box.GetWidth(), 100);
}

TEST_F(CalloutEditing, MovingACalloutMovesEveryPoint) {
  const CalloutGeometry g = LeftCallout();
  CPDAnnot* annot = Create("FreeText", Props({{"intent", CAgg(A("FreeTextCallout"))},
                                              {"rect", CAgg(g.box)},
                                              {"callout", LineValue(g.line)}}));
  ASSERT_NE(annot, nullptr);
  MoveCallout(*annot, 1, 10, -5);
  const CalloutGeometry after = GetCalloutProperties(*annot);
  EXPECT_EQ(annot->impl().GetPageIndex(-1), 1);
  ExpectPoint(after.line.start, 30, 15);
  ExpectPoint(after.line.knee, 98, 120);
  ExpectPoint(after.line.end, 110, 120);
  EXPECT_EQ(after.box, (DoubleRect{95, 110, 210, 145}));
}

TEST_F(CalloutEditing, ACalloutWithoutItsLineIsAnError) {
  CPDAnnot* annot = Create("FreeText", Props({{"rect", CAgg(DoubleRect{100, 100, 200, 150})}}));
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(GetCalloutEndEdge(*annot), kNoEdge);
  EXPECT_EQ(CatchHostError([&] { GetCalloutProperties(*annot); }), kErrBadIndex);
}

}  // namespace
}  // namespace vidadi::types_tests
