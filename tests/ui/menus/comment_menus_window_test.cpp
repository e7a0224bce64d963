// The comment menus in the real window: a right press on a comment selects
// it and shows its context menu, whose Delete removes it as one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>

#include "core/host/host_tables.h"
#include "handlers/tools/vx_tool_button.h"
#include "host/bars/menus/host_commands.h"
#include "host/bars/menus/host_menubar.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class CommentMenusWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    handler = std::make_unique<testing::TestSquareHandler>();  // the shared handler's menu
  }
  void TearDown() override { handler.reset(); }

  /// The comments of a subtype on the first page (an undone deletion may
  /// bring back a pop-up beside one).
  std::int32_t AnnotsOnFirstPage(const char* subtype = "Square") {
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i)
      if (gHost.pdModel->VidadIubtype(gHost.pdModel->PageAnnotAt(page, i)) ==
          gHost.core->InternAtom(subtype))
        ++count;
    gHost.pdModel->ReleasePage(page);
    return count;
  }
  QPoint SquareCentre() {
    const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
    const PDAnnot square = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(viewer.canvas().pageView(), square, &rect, nullptr);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  /// Once the next pop-up menu shows: what it offers, and the item chosen
  /// (none, or a disabled one: the menu is closed). Asks again until the
  /// menu is there.
  void ChooseInNextMenu(QString item) {
    QTimer::singleShot(20, [this, item] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return ChooseInNextMenu(item);
      for (QAction* action : menu->actions()) offered << action->text();
      for (QAction* action : menu->actions())
        if (!item.isEmpty() && action->text() == item && action->isEnabled()) {
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      menu->close();
    });
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  QStringList offered;
  std::unique_ptr<testing::TestSquareHandler> handler;
};

TEST_F(CommentMenusWindowTest, DeleteInTheContextMenuRemovesTheCommentUndoably) {
  ASSERT_EQ(AnnotsOnFirstPage(), 1);
  ChooseInNextMenu(QStringLiteral("Delete"));
  QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {}, SquareCentre());
  EXPECT_TRUE(offered.contains(QStringLiteral("Delete")));
  EXPECT_EQ(AnnotsOnFirstPage(), 0);
  viewer.Command("Undo");
  EXPECT_EQ(AnnotsOnFirstPage(), 1);
}

TEST_F(CommentMenusWindowTest, ClosingTheMenuChangesNothing) {
  ChooseInNextMenu(QString());
  QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {}, SquareCentre());
  EXPECT_TRUE(offered.contains(QStringLiteral("Delete")));
  EXPECT_EQ(AnnotsOnFirstPage(), 1);
}

TEST_F(CommentMenusWindowTest, AddStickyNoteByNameAndByKeyIsOneUndoStepEach) {
  ASSERT_EQ(AnnotsOnFirstPage("Text"), 0);
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:AddComment"), verdant::CommandOutcome::kRan);
  EXPECT_EQ(AnnotsOnFirstPage("Text"), 1);
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_6));
  EXPECT_EQ(AnnotsOnFirstPage("Text"), 2);
  // The Comment button's menu offers the item too, with its key shown:
  // once that menu was filled, the key must still reach the one command.
  auto* task = viewer.window().findChild<QMenu*>(QStringLiteral("Vidadi:CollabTaskMenu"));
  ASSERT_NE(task, nullptr);
  Q_EMIT task->aboutToShow();
  ASSERT_NE(task->findChild<QAction*>(QStringLiteral("Vidadi:AddComment")), nullptr);
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_6));
  EXPECT_EQ(AnnotsOnFirstPage("Text"), 3);
  for (int step = 0; step < 3; ++step) viewer.Command("Undo");
  EXPECT_EQ(AnnotsOnFirstPage("Text"), 0);
}

TEST_F(CommentMenusWindowTest, CommentingToolsOfferTheStampToolAndItsMenu) {
  verdant::HostMenuItem* tools = verdant::HostMenubar::Instance().FindItem("CommentsTools");
  ASSERT_NE(tools, nullptr);
  ASSERT_NE(tools->submenu(), nullptr);
  verdant::RunMenuWillShow(tools->submenu()->handle());
  const auto& items = tools->submenu()->items();
  const auto stamp =
      std::find_if(items.begin(), items.end(), [](const verdant::HostMenuItem* item) {
        return item->name() ==
               gHost.core->AtomText(MakeToolButtonName(gHost.core->InternAtom("Stamp")));
      });
  ASSERT_NE(stamp, items.end());
  EXPECT_NE((*stamp)->look().icon, nullptr) << "the tool's own icon, not an empty box";
  EXPECT_EQ((*stamp)->look().title, "Stamp Tool") << "not the drop-down's title again";
  ASSERT_NE(stamp + 1, items.end());
  const verdant::HostMenuItem* menu = *(stamp + 1);
  ASSERT_NE(menu->submenu(), nullptr) << "the Stamp tool's drop-down follows its item";
  EXPECT_EQ(menu->look().title, "Stamps");
  verdant::RunMenuWillShow(menu->submenu()->handle());
  EXPECT_NE(menu->submenu()->FindItem("Vidadi:ManageStamps"), nullptr);
  EXPECT_TRUE(menu->IsEnabled());
  // Opened again, the menu is filled anew; the drop-down it shows is the
  // Stamp tool's own (also under Comments > Stamps) and keeps its items.
  const std::string dropName = menu->name();  // the item itself goes with the old rows
  verdant::RunMenuWillShow(tools->submenu()->handle());
  const verdant::HostMenuItem* again = tools->submenu()->FindItem(dropName);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->submenu(), nullptr);
  verdant::RunMenuWillShow(again->submenu()->handle());
  EXPECT_NE(again->submenu()->FindItem("Vidadi:ManageStamps"), nullptr)
      << "the Stamps menu was emptied by the second opening";
}

}  // namespace
}  // namespace vidadi
