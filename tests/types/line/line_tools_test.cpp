// Lines made through the factory: what a click hits, where the popup sits,
// and what the Line tool's handle drags and moves write back.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/line/line_tools.h"

namespace vidadi::types_tests {
namespace {

using LineTools = ShapeTest;

CAgg Points(double x1, double y1, double x2, double y2) {
  CAgg array;
  array.AsArray().PushBack(CAgg(FixedPoint{F(x1), F(y1)}));
  array.AsArray().PushBack(CAgg(FixedPoint{F(x2), F(y2)}));
  return array;
}

TEST_F(LineTools, HitsFollowTheDrawnLineAndItsLeaders) {
  CPDAnnot* line = Create("Line", Props({{"points", Points(100, 100, 200, 100)},
                                         {"width", CAgg(std::int32_t{2})},
                                         {"leaderLength", CAgg(10.0)},
                                         {"leaderExtend", CAgg(5.0)}}));
  ASSERT_NE(line, nullptr);
  struct Case {
    double x, y, distance;
  } cases[] = {
      {150, 110, 0},   // on the line, moved 10 up
      {150, 100, 9},   // where the points are: 10 away, less half the width
      {100, 113, 0},   // on the left leader, beyond the line
      {200, 104, 0},   // on the right leader, between point and line
      {250, 110, 49},  // past the end
  };
  for (const Case& c : cases)
    EXPECT_NEAR(line->DistanceToPoint({F(c.x), F(c.y)}).ToDouble(), c.distance, 0.01)
        << c.x << " " << c.y;
  FixedPoint anchor{};
  line->GetPopupAnchor(anchor, true);
  EXPECT_NEAR(anchor.x.ToDouble(), 150, 0.01);
  EXPECT_NEAR(anchor.y.ToDouble(), 110, 0.01);
}

TEST_F(LineTools, HandleDragsWriteThePointsAndTheLeader) {
  CPDAnnot* line =
      Create("Line", Props({{"points", Points(100, 100, 200, 100)}, {"leaderLength", CAgg(10.0)}}));
  ASSERT_NE(line, nullptr);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  FixedRect box{};
  gHost.pdModel->GetPageBox(page.get(), &box);
  LineHandles h = GetLineHandleGeometry(*line);
  ASSERT_TRUE(h.hasLeaders);
  EXPECT_DOUBLE_EQ(h.movedStart.y, 110);

  // Beyond the page box the end is held to its edge.
  MoveLineHandle(*line, page.get(), h.end, {box.right.ToDouble() + 50, 100});
  CAgg points;
  line->GetProperty(A("points"), points);
  EXPECT_DOUBLE_EQ(points.AsArray()[1].AsFixedPoint().x.ToDouble(), box.right.ToDouble());

  // A leader handle dragged below the base line turns the leader length negative.
  h = GetLineHandleGeometry(*line);
  MoveLineHandle(*line, page.get(), h.movedStart, {150, 94});
  CAgg leader;
  line->GetProperty(A("leaderLength"), leader);
  EXPECT_NEAR(leader.AsDouble(), -6, 0.01);

  // A start dragged off the page is refused and nothing changes.
  h = GetLineHandleGeometry(*line);
  const std::int32_t code = CatchHostError([&] {
    MoveLineHandle(*line, page.get(), h.start, {box.left.ToDouble() - 10, 100});
  });
  EXPECT_NE(code, 0);
  line->GetProperty(A("points"), points);
  EXPECT_DOUBLE_EQ(points.AsArray()[0].AsFixedPoint().x.ToDouble(), 100);
}

TEST_F(LineTools, MovingToAnotherPageWritesItsPageAndRotation) {
  CPDAnnot* line = Create("Line", Props({{"points", Points(100, 100, 150, 120)}}));
  ASSERT_NE(line, nullptr);
  MoveLineBy(*line, 1, 10, -20);
  EXPECT_EQ(line->GetPageIndex(), 1);
  CAgg points;
  line->GetProperty(A("points"), points);
  EXPECT_DOUBLE_EQ(points.AsArray()[0].AsFixedPoint().x.ToDouble(), 110);
  EXPECT_DOUBLE_EQ(points.AsArray()[1].AsFixedPoint().y.ToDouble(), 100);
  CContentStreamWriter writer;
  DrawLineHandleDragFeedback(*line, {110, 80}, writer, {130, 90});
  EXPECT_NE(writer.Text().find("130 90 m"), std::string::npos) << writer.Text();
}

}  // namespace
}  // namespace vidadi::types_tests
