// The window's multiple selection of comments and the Edit menu on it:
// Shift-clicks and the marquee choose; arrow keys move, Delete and Cut
// remove, Copy and Paste carry comments into another document; each
// change is one undo step.
#include <QApplication>
#include <QTest>

#include "handlers/viewer/handles/handle_sets.h"
#include "tests/handlers/authoring/authoring_fixture.h"

namespace vidadi::testing {
namespace {

class AuthoringWindowTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    for (int i = 0; i < 3; ++i) squares.push_back(MakeSquare(100 + 100 * i, 300));
    viewer.canvas().viewport()->update();
    viewer.WaitUntilDrawn();
  }
  QPoint Device(double x, double y, int page = 0) {
    double dx = 0, dy = 0;
    gHost.verdView->PagePointToDevice(View(), page, x, y, &dx, &dy);
    return QPointF(dx, dy).toPoint();
  }
  /// A press and release on a square's left side, as a person would.
  void Click(int square, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = Device(100 + 100 * square, 310);
    viewer.QueueDrag(at, at, 1, Qt::LeftButton, modifiers);
  }
  /// The squares' lower left corners, page 0.
  std::vector<double> Lefts() {
    std::vector<double> out;
    for (PDAnnot annot : squares) out.push_back(Rect(annot).left.ToDouble());
    return out;
  }
  std::vector<PDAnnot> squares;
};

TEST_F(AuthoringWindowTest, ShiftClicksAndTheMarqueeChooseTheComments) {
  Click(0);
  Click(1, Qt::ShiftModifier);
  EXPECT_EQ(SelectedCount(), 2);
  EXPECT_TRUE(Selected(squares[0]) && Selected(squares[1]));
  // Shift-clicking a selected one takes it out again.
  Click(1, Qt::ShiftModifier);
  EXPECT_EQ(SelectedCount(), 1);

  // A marquee over the last two replaces the selection; with Shift one
  // around the first joins them.
  viewer.Drag(Device(180, 350), Device(330, 290));
  EXPECT_FALSE(Selected(squares[0]));
  EXPECT_TRUE(Selected(squares[1]) && Selected(squares[2]));
  viewer.QueueDrag(Device(90, 350), Device(130, 290), 6, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(SelectedCount(), 3);
  for (PDAnnot annot : squares) EXPECT_NE(FindHandleSet(Wrapped(annot)), nullptr);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AuthoringWindowTest, EscapeGivesUpTheMarquee) {
  viewer.Press(Device(180, 350));
  viewer.MoveTo(Device(250, 320), true);
  viewer.MoveTo(Device(330, 290), true);
  viewer.Keys(QKeySequence(Qt::Key_Escape));
  viewer.Release(Device(330, 290));
  EXPECT_EQ(SelectedCount(), 0);
  // Shift and a marquee still join comments afterwards.
  Click(0);
  viewer.Press(Device(180, 350), Qt::LeftButton, Qt::ShiftModifier);
  viewer.MoveTo(Device(330, 290), true);
  viewer.Keys(QKeySequence(Qt::Key_Escape));
  viewer.Release(Device(330, 290), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(SelectedCount(), 1);
  EXPECT_TRUE(Selected(squares[0]));
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AuthoringWindowTest, MovingAndDeletingSeveralAreOneUndoStepEach) {
  viewer.Command("SelectAll");
  EXPECT_EQ(SelectedCount(), 4);  // the sample's own square too
  const std::vector<double> before = Lefts();
  viewer.Keys(QKeySequence(Qt::SHIFT | Qt::Key_Right));
  for (std::size_t i = 0; i < squares.size(); ++i) EXPECT_NEAR(Lefts()[i], before[i] + 10, 0.01);
  viewer.Command("Undo");
  EXPECT_EQ(Lefts(), before);

  const std::int32_t count = AnnotCount();
  viewer.Command("SelectAll");
  viewer.Command("Delete");
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_LT(AnnotCount(), count - 3);
  viewer.Command("Undo");
  EXPECT_EQ(AnnotCount(), count);
  viewer.Command("Redo");
  EXPECT_LT(AnnotCount(), count - 3);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AuthoringWindowTest, CtrlArrowsResizeTheSelectionAsOneUndoStep) {
  Click(0);
  Click(2, Qt::ShiftModifier);
  const FixedRect first = Rect(squares[0]);
  const FixedRect last = Rect(squares[2]);
  const FixedRect middle = Rect(squares[1]);
  const double box = (last.right - first.left).ToDouble();
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
  // The box grew by ten from its left side; each square scaled within it.
  const double scale = (box + 10) / box;
  EXPECT_EQ(Rect(squares[0]).left, first.left);
  EXPECT_NEAR(Rect(squares[2]).right.ToDouble(), last.right.ToDouble() + 10, 0.01);
  EXPECT_NEAR((Rect(squares[2]).right - Rect(squares[2]).left).ToDouble(),
              (last.right - last.left).ToDouble() * scale, 0.01);
  EXPECT_EQ(Rect(squares[1]), middle);  // not selected, not touched
  viewer.Command("Undo");
  EXPECT_EQ(Rect(squares[2]), last);
  viewer.Command("Redo");
  EXPECT_NEAR(Rect(squares[2]).right.ToDouble(), last.right.ToDouble() + 10, 0.01);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AuthoringWindowTest, CopiedCommentsPasteIntoAnotherDocumentKeepingTheirPlaces) {
  Click(0);
  Click(2, Qt::ShiftModifier);
  viewer.Command("Copy");
  // Cut is a copy and a deletion in one step.
  const std::int32_t count = AnnotCount();
  viewer.Command("Cut");
  EXPECT_LT(AnnotCount(), count - 1);
  viewer.Command("Undo");
  EXPECT_EQ(AnnotCount(), count);

  verdant::ViewerWindow& second = viewer.Open(samples.WithPages(3));
  const std::int32_t before = AnnotCount(0);
  viewer.Command("Paste");
  EXPECT_EQ(SelectedCount(), 2);
  ASSERT_EQ(gHost.verdView->AnnotSelectionCount(ViewerDoc()), 2);
  const FixedRect a = Rect(gHost.verdView->AnnotSelectionAt(ViewerDoc(), 0));
  const FixedRect b = Rect(gHost.verdView->AnnotSelectionAt(ViewerDoc(), 1));
  EXPECT_NEAR((b.left - a.left).ToDouble(), 200, 0.01);  // as far apart as they were
  EXPECT_NEAR((b.bottom - a.bottom).ToDouble(), 0, 0.01);
  EXPECT_GT(AnnotCount(0), before);
  viewer.Command("Undo");
  EXPECT_EQ(AnnotCount(0), before);
  EXPECT_EQ(&viewer.window(), &second);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi::testing
