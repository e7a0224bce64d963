// Drawn shapes once made: a line is picked near its stroke only and is
// reshaped by its ends; a rectangle shows box handles and resizes by a
// corner; both move, and undo puts them back. And what assistive
// technology is told of them.
#include <gtest/gtest.h>

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

class ShapeHandlesTest : public ShapeWindowTest {
 protected:
  CPDAnnot& Wrapped(PDAnnot annot) { return *AnnotFactory()->FindOrCreateAnnot(0, annot); }

  std::pair<DoublePoint, DoublePoint> Ends(PDAnnot line) {
    CAgg points;
    Wrapped(line).GetProperty(gHost.core->InternAtom("points"), points);
    DoublePoint a, b;
    a.AssignFixedPoint(points.AsArray()[0].AsFixedPoint());
    b.AssignFixedPoint(points.AsArray()[1].AsFixedPoint());
    return {a, b};
  }
  bool Selected(PDAnnot annot) {
    return gHost.verdView->IsAnnotInSelection(viewer.canvas().pageView(), annot);
  }
  /// A press and release in place, as the Select tool sees it.
  void ClickAt(double x, double y) {
    const QPoint at = Shown(x, y);
    viewer.ClickSteps(at, {{at, false}});
  }
  void DragPage(DoublePoint from, DoublePoint to) {
    DragOut(Shown(from.x, from.y), Shown(to.x, to.y));
  }
  std::string Text(PDAnnot annot, std::uint8_t kind) {
    VerdAnnotHandlerRecord* record = CVXAnnotHandler::FromAnnot(annot)->Record();
    CHostText text;
    EXPECT_TRUE(record->AccessibleText(record, annot, 0, kind, text.get()));
    std::size_t count = 0;
    const char* bytes = text.GetBytesWithEncodingArg(&count, HostTextForm::kScript, 0);  // UTF-8
    return bytes != nullptr ? std::string(bytes, count) : std::string();
  }
};

TEST_F(ShapeHandlesTest, ALineIsPickedNearItsStrokeAndReshapedByItsEnds) {
  OpenSample(90);
  PickTool("Line");
  DragPage({100, 200}, {300, 400});
  viewer.window().tools().Activate("Select");
  const PDAnnot line = AnnotsOf("Line").back();

  ClickAt(280, 220);  // inside its rectangle, far from the stroke
  EXPECT_FALSE(Selected(line));
  ClickAt(203, 300);
  ASSERT_TRUE(Selected(line));
  ASSERT_NE(FindHandleSet(Wrapped(line)), nullptr);
  EXPECT_EQ(FindHandleSet(Wrapped(line))->handles.size(), 2u) << "one at each end";
  ClickAt(280, 220);
  EXPECT_FALSE(Selected(line)) << "selected, it is still hit only near the stroke";

  // A read-only line takes no part in clicks at all.
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(line);
  gHost.pdModel->SetAnnotFlags(line, flags | 0x40);
  ClickAt(200, 300);
  EXPECT_FALSE(Selected(line));
  gHost.pdModel->SetAnnotFlags(line, flags);

  ClickAt(200, 300);
  DragPage({300, 400}, {350, 380});
  auto [a, b] = Ends(line);
  EXPECT_LT(a.DistanceTo({100, 200}), 2 * Pixel());
  EXPECT_LT(b.DistanceTo({350, 380}), 2 * Pixel());

  DragPage({225, 290}, {245, 270});  // the middle moves the whole line
  std::tie(a, b) = Ends(line);
  EXPECT_LT(a.DistanceTo({120, 180}), 3 * Pixel());
  EXPECT_LT(b.DistanceTo({370, 360}), 3 * Pixel());

  viewer.Command("Undo");
  viewer.Command("Undo");
  std::tie(a, b) = Ends(line);
  EXPECT_LT(a.DistanceTo({100, 200}), 2 * Pixel());
  EXPECT_LT(b.DistanceTo({300, 400}), 2 * Pixel());
}

TEST_F(ShapeHandlesTest, ARectangleShowsBoxHandlesAndResizesByACorner) {
  OpenSample();
  PickTool("Square");
  DragPage({200, 400}, {320, 500});
  viewer.window().tools().Activate("Select");
  const PDAnnot square = AnnotsOf("Square").back();
  ClickAt(200, 450);  // on its left side
  ASSERT_TRUE(Selected(square));
  ASSERT_NE(FindHandleSet(Wrapped(square)), nullptr);
  EXPECT_EQ(FindHandleSet(Wrapped(square))->handles.size(), 8u) << "corners and edges";

  FixedRect before{};
  gHost.pdModel->GetAnnotRect(square, &before);
  DragPage({before.right.ToDouble(), before.top.ToDouble()},
           {before.right.ToDouble() + 40, before.top.ToDouble() + 30});
  FixedRect after{};
  gHost.pdModel->GetAnnotRect(square, &after);
  EXPECT_NEAR(after.right.ToDouble(), before.right.ToDouble() + 40, 2 * Pixel());
  EXPECT_NEAR(after.top.ToDouble(), before.top.ToDouble() + 30, 2 * Pixel());
  EXPECT_NEAR(after.left.ToDouble(), before.left.ToDouble(), Pixel());
  viewer.Command("Undo");
  gHost.pdModel->GetAnnotRect(square, &after);
  EXPECT_NEAR(after.right.ToDouble(), before.right.ToDouble(), Pixel());
}

// A selected comment's handles come before a neighbour drawn over it: the
// square's corner resizes the square, though an arrow starts 11 pixels away.
TEST_F(ShapeHandlesTest, ASelectedCommentsHandleWinsOverANeighbour) {
  OpenSample();
  PickTool("Square");
  DragPage({200, 400}, {320, 500});
  const PDAnnot square = AnnotsOf("Square").back();
  FixedRect before{};
  gHost.pdModel->GetAnnotRect(square, &before);
  const double right = before.right.ToDouble(), top = before.top.ToDouble();
  PickTool("LineArrow");
  DragPage({right + 120, top + 60}, {right + 11 * Pixel(), top});  // its head by the corner
  const PDAnnot arrow = AnnotsOf("Line").back();
  const auto arrowEnds = Ends(arrow);
  viewer.window().tools().Activate("Select");
  ClickAt(before.left.ToDouble(), 450);  // on the square's left side
  ASSERT_TRUE(Selected(square));
  DragPage({right, top}, {right + 40, top + 30});
  FixedRect after{};
  gHost.pdModel->GetAnnotRect(square, &after);
  EXPECT_NEAR(after.right.ToDouble(), right + 40, 2 * Pixel());
  EXPECT_NEAR(after.top.ToDouble(), top + 30, 2 * Pixel());
  const auto now = Ends(arrow);
  EXPECT_NEAR(now.second.x, arrowEnds.second.x, 0.01) << "the arrow stayed";
  EXPECT_NEAR(now.second.y, arrowEnds.second.y, 0.01);
}

TEST_F(ShapeHandlesTest, AssistiveTechnologyHearsTheTypeThePopUpActionAndTheSummary) {
  OpenSample();
  enum : std::uint8_t { kLabel = 0, kDetail = 1, kAction = 2 };
  struct Case {
    const char* tool;
    const char* subtype;
    const char* label;
  };
  for (const Case& c : {Case{"Line", "Line", "Line"}, Case{"LineArrow", "Line", "Line"},
                        Case{"Square", "Square", "Rectangle"}, Case{"Circle", "Circle", "Oval"}}) {
    SCOPED_TRACE(c.tool);
    PickTool(c.tool);
    DragPage({100, 600}, {200, 700});
    const PDAnnot made = AnnotsOf(c.subtype).back();
    EXPECT_EQ(Text(made, kLabel), c.label);
    EXPECT_EQ(Text(made, kAction), "Open pop-up note");
    const std::string detail = Text(made, kDetail);
    EXPECT_TRUE(detail.starts_with("root")) << detail;  // the author, then the date
    EXPECT_TRUE(detail.ends_with("No text")) << detail;
  }
}

}  // namespace
}  // namespace vidadi
