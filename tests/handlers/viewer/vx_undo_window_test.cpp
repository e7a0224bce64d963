// Comment edits in the window's undo list: undone and redone through the
// Edit menu, and a step whose comment is gone fails visibly and stays.
#include <gtest/gtest.h>

#include <QAction>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/undo/undo_stack.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class ViewerUndoTest : public ::testing::Test {
 protected:
  /// The square on page 0 of the open sample, as the model wraps it.
  CPDAnnot& Square() {
    const PDDoc doc = viewer.window().document()->doc();
    const PDPage page = gHost.pdModel->AcquirePage(doc, 0);
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(0, handle);
    if (annot == nullptr) throw std::runtime_error("the sample's square is not wrapped");
    return *annot;
  }
  static double Opacity(CPDAnnot& annot) {
    CAgg value;
    annot.GetProperty(property_names::gOpacity.Get(), value);
    return value.AsDouble();
  }
  static void SetOpacity(CPDAnnot& annot, double opacity) {
    CAgg change;
    change.EntryByAtom(property_names::gOpacity.Get()) = CAgg(opacity);
    annot.SetProperties(change, AnnotChange::kRecord);
  }
  /// How many annotations a page of the open document holds.
  int CountOn(int number) {
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), number);
    const int count = gHost.pdModel->PageAnnotCount(page);
    gHost.pdModel->ReleasePage(page);
    return count;
  }
  verdant::UndoStack& undo() { return viewer.window().document()->undo(); }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(ViewerUndoTest, PropertyChangeIsUndoneAndRedoneThroughTheEditMenu) {
  viewer.Open(samples.WithPages(2));
  const double before = Opacity(Square());
  SetOpacity(Square(), 0.25);
  ASSERT_TRUE(undo().canUndo());
  EXPECT_EQ(viewer.window().command("Undo")->text(), QStringLiteral("&Undo Comment Change"));

  viewer.Command("Undo");
  EXPECT_DOUBLE_EQ(Opacity(Square()), before);
  EXPECT_TRUE(undo().canRedo());
  EXPECT_FALSE(undo().canUndo());  // undoing recorded no new step

  viewer.Command("Redo");
  EXPECT_DOUBLE_EQ(Opacity(Square()), 0.25);
  // And again: the reference still finds the comment.
  viewer.Command("Undo");
  EXPECT_DOUBLE_EQ(Opacity(Square()), before);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(ViewerUndoTest, UndoingAMoveToAnotherPageBringsTheCommentBack) {
  viewer.Open(samples.WithPages(2));
  const int first = CountOn(0);
  const int second = CountOn(1);
  CAgg move;
  move.EntryByAtom(property_names::gPage.Get()) = CAgg(std::int32_t{1});
  Square().SetProperties(move, AnnotChange::kRecord);
  ASSERT_EQ(CountOn(0), first - 1);
  const int moved = CountOn(1);

  // Moving may bring the comment's pop-up along; undoing takes all back.
  viewer.Command("Undo");
  EXPECT_GE(CountOn(0), first);
  EXPECT_EQ(CountOn(1), second);
  viewer.Command("Redo");
  EXPECT_EQ(CountOn(0), first - 1);
  EXPECT_EQ(CountOn(1), moved);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(ViewerUndoTest, StepWhoseCommentIsGoneFailsVisiblyAndStays) {
  viewer.Open(samples.WithPages(1));
  SetOpacity(Square(), 0.5);
  Square().Delete(false);  // gone without a step of its own
  const std::size_t failuresBefore = viewer.failures().size();

  viewer.Command("Undo");
  EXPECT_EQ(viewer.failures().size(), failuresBefore + 1);
  EXPECT_TRUE(undo().canUndo());
}

}  // namespace
}  // namespace vidadi
