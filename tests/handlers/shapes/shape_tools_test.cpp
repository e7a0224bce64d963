// The line, arrow, rectangle and oval tools as a person uses them: pick the
// tool, drag or click twice on the page, with or without Shift, on an
// upright or a turned page.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

// Goes through the shared factory, so a test reads the same wrapper layer the program uses and not
// the raw annotation. Page 0 is fixed here, as the samples have one page.
CPDAnnot& Wrapped(PDAnnot annot) {
  CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(0, annot);
  EXPECT_NE(found, nullptr);
  return *found;
}

/// The two points of a line.
std::pair<DoublePoint, DoublePoint> LinePoints(PDAnnot annot) {
  CAgg points;
  // Entry 0 is where the line began and entry 1 where it ended, in page units. The tests compare
  // them in that order, so a line stored backwards fails.
  Wrapped(annot).GetProperty(gHost.core->InternAtom("points"), points);
  DoublePoint a, b;
  a.AssignFixedPoint(points.AsArray()[0].AsFixedPoint());
  b.AssignFixedPoint(points.AsArray()[1].AsFixedPoint());
  return {a, b};
}

/// The box of a rectangle or oval as the user dragged it.
DoubleRect Box(PDAnnot annot) {
  CAgg rect;
  Wrapped(annot).GetProperty(gHost.core->InternAtom("rect"), rect);
  DoubleRect box;
  box.AssignFixedRect(rect.AsFixedRect());
  // The tests compare named sides, whichever corner the drag began at: from (200, 500) to (320,
  // 420) they expect left 200, bottom 420, right 320 and top 500.
  return box.Normalize();
}

class ShapeToolsTest : public ShapeWindowTest {};

// Runs the four tools on one open document per rotation, so the comments pile up as the loop goes
// on. The Line case is the only one expected to leave its tool active afterwards.
TEST_F(ShapeToolsTest, EachToolMakesItsCommentFromTheDraggedPoints) {
  struct Case {
    const char* tool;
    const char* subtype;
    const char* intent;
    bool staysChosen;
  };
  for (int rotation : {0, 90}) {
    OpenSample(rotation);
    for (const Case& c :
         {Case{"Line", "Line", "Line", true}, Case{"LineArrow", "Line", "LineArrow", false},
          Case{"Square", "Square", "Square", false}, Case{"Circle", "Circle", "Circle", false}}) {
      SCOPED_TRACE(std::string(c.tool) + " on a page turned by " + std::to_string(rotation));
      PickTool(c.tool);
      // Line and LineArrow both make the subtype Line in the same document, so the arrow's turn
      // begins with one already there. Counting first lets the check ask for exactly one more.
      const std::size_t before = AnnotsOf(c.subtype).size();
      const DoublePoint from{200, 500}, to{320, 420};
      // The drag is given in whole view pixels, so the points come back slightly rounded. That is
      // why the checks below allow two pixels, turned into page units.
      DragOut(Shown(from.x, from.y), Shown(to.x, to.y));
      const std::vector<PDAnnot> made = AnnotsOf(c.subtype);
      ASSERT_EQ(made.size(), before + 1);
      CPDAnnot& annot = Wrapped(made.back());
      // The intent is what tells an arrow from a plain line, since their subtype is the same.
      EXPECT_EQ(annot.GetIntent(), gHost.core->InternAtom(c.intent));
      if (std::string(c.subtype) == "Line") {
        const auto [a, b] = LinePoints(made.back());
        EXPECT_LT(a.DistanceTo(from), 2 * Pixel());
        EXPECT_LT(b.DistanceTo(to), 2 * Pixel());
      } else {
        const DoubleRect box = Box(made.back());
        EXPECT_NEAR(box.left, 200, 2 * Pixel());
        EXPECT_NEAR(box.right, 320, 2 * Pixel());
        EXPECT_NEAR(box.bottom, 420, 2 * Pixel());
        EXPECT_NEAR(box.top, 500, 2 * Pixel());
        CAgg rotate;
        annot.GetProperty(gHost.core->InternAtom("rotate"), rotate);
        EXPECT_EQ(rotate.AsInt(), rotation) << "upright on the turned page";
      }
      // Compares two truths, so it fails both when a tool is dropped that should stay and when one
      // stays that should be dropped.
      EXPECT_EQ(ActiveTool() == c.tool, c.staysChosen);
    }
  }
}

TEST_F(ShapeToolsTest, ShiftKeepsLinesToEighthsAndBoxesSquare) {
  OpenSample();
  PickTool("Line");
  const QPoint from = Shown(200, 500);
  // An offset of 80 by 30 pixels lies about 20.6 degrees off the horizontal. That is under 22.5,
  // half of an eighth of a turn, so the nearest allowed direction is flat.
  DragOut(from, from + QPoint(80, 30), true);
  const auto [a, b] = LinePoints(AnnotsOf("Line").back());
  EXPECT_NEAR(b.y, a.y, Pixel()) << "a shallow drag lies flat";
  // A line shrunk to a point would also have both ends at one height, so its length is checked
  // too.
  EXPECT_GT(b.x - a.x, 40);

  PickTool("Square");
  DragOut(from, from + QPoint(80, 30), true);
  const DoubleRect box = Box(AnnotsOf("Square").back());
  EXPECT_NEAR(box.right - box.left, box.top - box.bottom, Pixel());
  // Dividing by the pixel size turns page units back into view pixels: the side must be about 30,
  // the shorter offset of the drag, and not 80.
  EXPECT_NEAR((box.right - box.left) / Pixel(), 30, 1.5) << "both sides the shorter one";
}

TEST_F(ShapeToolsTest, ASecondClickEndsALineUnlessItIsWhereTheFirstWas) {
  OpenSample();
  PickTool("Line");
  const QPoint at = Shown(150, 300);
  const QPoint end = Shown(250, 350);
  // The press is at the first point. A step's flag says whether the button is down, so this is a
  // release in place, a move with the button up, then a press and a release at the end point.
  viewer.ClickSteps(at, {{at, false}, {end, false}, {end, true, 400}, {end, false}});
  ASSERT_EQ(AnnotsOf("Line").size(), 1u);
  const auto [a, b] = LinePoints(AnnotsOf("Line").back());
  EXPECT_LT(a.DistanceTo({150, 300}), 2 * Pixel());
  EXPECT_LT(b.DistanceTo({250, 350}), 2 * Pixel());

  viewer.ClickSteps(at, {{at, false}, {at, true, 400}, {at, false}});
  // Still the one line from the first half of the test: two clicks on one spot add nothing.
  EXPECT_EQ(AnnotsOf("Line").size(), 1u) << "no line of no length";
}

TEST_F(ShapeToolsTest, NothingStartsOffThePageAndWhatLeavesItEndsOnItsEdge) {
  OpenSample();
  PickTool("Line");
  // Page x 0 is the left edge of the upright page, so 20 pixels further left is beside it. The
  // height of 400 stays within the page, which leaves only the side to matter.
  const QPoint left = Shown(0, 400) - QPoint(20, 0);
  DragOut(left, Shown(100, 400));
  EXPECT_TRUE(AnnotsOf("Line").empty()) << "a press beside the page";

  // The same path the other way round: the press is now on the page, so a line is made, and its
  // far end is held at x 0 instead of going negative.
  DragOut(Shown(100, 400), left);
  ASSERT_EQ(AnnotsOf("Line").size(), 1u);
  EXPECT_NEAR(LinePoints(AnnotsOf("Line").back()).second.x, 0, Pixel());
}

TEST_F(ShapeToolsTest, TheLineShowsInItsOwnStyleWhileItIsDragged) {
  OpenSample();
  PickTool("Line");
  const QPoint from = Shown(150, 300), to = Shown(450, 300);
  QImage during;
  // After the pointer reached the end, before the release.
  viewer.Press(from);
  viewer.MoveTo((from + to) / 2, true);
  viewer.MoveTo(to, true);
  // The picture has to be taken between the last move and the release. Earlier the line would not
  // reach its end, and later the finished comment would be seen instead of the preview.
  during = viewer.canvas().viewport()->grab().toImage();
  viewer.Release(to);
  ASSERT_FALSE(during.isNull());
  const QPoint middle = Shown(300, 300);
  bool red = false;
  // Looks at five rows around the expected height, because rounding to pixels can put a thin
  // stroke a little above or below it.
  for (int dy = -2; dy <= 2; ++dy) {
    const QColor pixel = during.pixelColor(middle.x(), middle.y() + dy);
    // A white page passes the test for red but fails those for green and blue, so only a clearly
    // reddish pixel counts. The limits leave room for softened stroke edges.
    red = red || (pixel.red() > 180 && pixel.green() < 120 && pixel.blue() < 120);
  }
  EXPECT_TRUE(red) << "the stored line colour shows under the pointer's path";
  EXPECT_EQ(AnnotsOf("Line").size(), 1u);
}

}  // namespace
}  // namespace vidadi
