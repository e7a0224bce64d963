// Pressing and dragging a real Square in the window: a move changes its
// Rect once and one undo puts it back; a corner resizes it; a press
// without moving only selects it; Escape during a drag gives it up.
#include <gtest/gtest.h>

#include <QKeySequence>

#include <stdexcept>

#include "core/host/host_tables.h"
#include "handlers/viewer/handles/box_handles.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

/// The test Square handler with the box handles the real one shows.
class BoxedSquareHandler : public testing::TestSquareHandler {
 public:
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override {
    BuildBoxHandles(annot, {.corners = true, .edges = true, .rotation = false}, page, handles);
  }
};

class AnnotDragWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(2));
    // The sample's square is 10 points wide: zoom in so that a drag has room.
    const QPointF centre = Device(15, 15);
    viewer.canvas().SetZoomAt(6, centre);
    const QPoint middle = viewer.canvas().viewport()->rect().center();
    viewer.canvas().ScrollViewBy(Device(15, 15) - QPointF(middle));
  }
  PDAnnot SquareHandle() {
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    return handle;
  }
  CPDAnnot& Square() {
    CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(0, SquareHandle());
    if (annot == nullptr) throw std::runtime_error("the sample's square is not wrapped");
    return *annot;
  }
  FixedRect Rect() {
    FixedRect rect{};
    gHost.pdModel->GetAnnotRect(SquareHandle(), &rect);
    return rect;
  }
  QPointF Device(double x, double y) {
    double dx = 0, dy = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &dx, &dy);
    return {dx, dy};
  }
  /// Presses, moves and releases as a person would.
  void DragFromTo(QPointF from, QPointF to) { viewer.QueueDrag(from.toPoint(), to.toPoint(), 6); }
  static double Width(const FixedRect& r) { return (r.right - r.left).ToDouble(); }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  BoxedSquareHandler handler;
};

TEST_F(AnnotDragWindowTest, MoveIsOneUndoableChange) {
  const FixedRect before = Rect();
  // By its left side (an unfilled square is hit on its border), 20 points
  // right and 10 up.
  DragFromTo(Device(10, 15), Device(30, 25));
  const FixedRect after = Rect();
  EXPECT_NEAR((after.left - before.left).ToDouble(), 20, 0.5);
  EXPECT_NEAR((after.bottom - before.bottom).ToDouble(), 10, 0.5);
  EXPECT_NEAR(Width(after), Width(before), 0.01);
  // Selected afterwards, with its handles where it now is.
  EXPECT_TRUE(gHost.verdView->IsAnnotInSelection(viewer.canvas().pageView(), SquareHandle()));
  ASSERT_NE(FindHandleSet(Square()), nullptr);
  EXPECT_NEAR(FindHandleSet(Square())->handles.front().point.x, after.left.ToDouble(), 0.01);

  viewer.Command("Undo");
  EXPECT_EQ(Rect(), before);
  // Still selected, its handles were built anew where the undo put it.
  ASSERT_NE(FindHandleSet(Square()), nullptr);
  EXPECT_NEAR(FindHandleSet(Square())->handles.front().point.x, before.left.ToDouble(), 0.01);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AnnotDragWindowTest, PressWithoutMovingOnlySelects) {
  const FixedRect before = Rect();
  DragFromTo(Device(10, 15), Device(10, 15));
  EXPECT_EQ(Rect(), before);
  EXPECT_TRUE(gHost.verdView->IsAnnotInSelection(viewer.canvas().pageView(), SquareHandle()));
  EXPECT_FALSE(viewer.window().document()->undo().canUndo());
  // Selected, it still answers only for presses on or near it.
  const QPointF far = Device(200, 200);
  EXPECT_FALSE(handler.PtInAnnot(viewer.canvas().pageView(), SquareHandle(), far.x(), far.y()));
  const QPointF corner = Device(20, 20);
  EXPECT_TRUE(handler.PtInAnnot(viewer.canvas().pageView(), SquareHandle(), corner.x() + 3,
                                corner.y() - 3));

  // A press on the bare page ends the selection, and the handles go with it.
  ASSERT_NE(FindHandleSet(Square()), nullptr);
  DragFromTo(Device(40, 40), Device(40, 40));
  EXPECT_FALSE(gHost.verdView->IsAnnotInSelection(viewer.canvas().pageView(), SquareHandle()));
  EXPECT_EQ(FindHandleSet(Square()), nullptr);
}

TEST_F(AnnotDragWindowTest, CornerOfTheSelectedSquareResizesIt) {
  DragFromTo(Device(10, 15), Device(10, 15));  // select: the handles show
  const FixedRect before = Rect();
  // The top-right corner handle, dragged 10 points right and 5 up.
  DragFromTo(Device(20, 20), Device(30, 25));
  const FixedRect after = Rect();
  EXPECT_NEAR(after.right.ToDouble(), 30, 0.5);
  EXPECT_NEAR(after.top.ToDouble(), 25, 0.5);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AnnotDragWindowTest, EscapeGivesUpAMoveOrAResize) {
  struct Case {
    const char* what;
    bool selectFirst;  // the handles show only on a selected square
    QPointF from, to;
  };
  const Case cases[] = {
      {"move by its side", false, Device(10, 15), Device(30, 25)},
      {"resize by its top-right corner", true, Device(20, 20), Device(30, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.selectFirst) DragFromTo(Device(10, 15), Device(10, 15));
    const FixedRect before = Rect();
    viewer.Press(c.from.toPoint());
    viewer.MoveTo(((c.from + c.to) / 2).toPoint(), true);
    viewer.MoveTo(c.to.toPoint(), true);
    viewer.Keys(QKeySequence(Qt::Key_Escape));
    // The pointer goes on and comes up: nothing follows it any more.
    viewer.MoveTo((c.to + QPointF(20, 0)).toPoint(), true);
    viewer.Release((c.to + QPointF(20, 0)).toPoint());
    EXPECT_EQ(Rect(), before);
    EXPECT_FALSE(viewer.window().document()->undo().canUndo());
  }
  // A drag after them works as ever.
  DragFromTo(Device(40, 40), Device(40, 40));
  DragFromTo(Device(10, 15), Device(20, 15));
  EXPECT_NEAR((Rect().left.ToDouble()), 20, 0.5);
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

}  // namespace
}  // namespace vidadi
