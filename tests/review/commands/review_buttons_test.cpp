// The review buttons of the Commenting toolbar in the real window: each is
// usable only for the documents it acts on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QTextBrowser>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "host/viewer/menus/host_commands.h"
#include "host/viewer/menus/menu_model.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/window/viewer_document.h"
#include "host/viewer/window/viewer_window.h"
#include "review/commands/review_menu_commands.h"
#include "review/commands/review_tool_buttons.h"
#include "review/offline/offline_commands.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::CommandOutcome;
using verdant::RunNamedCommand;

constexpr const char* kWorkOffline = "Vidadi:Tool:WorkOffline";
constexpr const char* kSynchronize = "Vidadi:Tool:SynchronizeComments";

TEST(ReviewButtons, EachButtonServesOnlyTheDocumentsItActsOn) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const std::string online = (folders.path() / "plan.pdf").string();
  fs::copy_file(samples.WithPages(1), online);
  const PDDoc doc = viewer.Open(online).document()->doc();

  // A document in no review: none of them.
  EXPECT_FALSE(IsReviewSyncAvailable());
  EXPECT_FALSE(CanGoBackOnline(doc));
  EXPECT_FALSE(IsReceivedEmailReview(doc));
  EXPECT_EQ(RunNamedCommand(kWorkOffline), CommandOutcome::kDisabled);
  EXPECT_EQ(RunNamedCommand(kSynchronize), CommandOutcome::kDisabled);

  // An e-mail review the user received: Send Comments; synchronising is
  // for reviews whose comments a store keeps.
  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kEmail);
  info.SetInt("direction", 1);
  EXPECT_TRUE(IsReceivedEmailReview(doc));
  EXPECT_FALSE(IsReviewSyncAvailable());
  EXPECT_EQ(RunNamedCommand(kSynchronize), CommandOutcome::kDisabled);

  // Its offline copy can go back online; the review document cannot.
  const std::string copy = (folders.path() / "plan offline.pdf").string();
  ASSERT_EQ(SaveOfflineCopyAt(doc, copy), 0);
  EXPECT_FALSE(CanGoBackOnline(doc));
  const PDDoc local = viewer.Open(copy).document()->doc();
  EXPECT_TRUE(CanGoBackOnline(local));
  EXPECT_FALSE(IsReviewSyncAvailable());
}

/// The drop-down menu of the plug-in tool button of that name, or null.
verdant::HostMenu* DropMenuOf(const char* button) {
  const VerdMenuItem item =
      gHost.verdViewUI->ToolButtonMenuItem(gHost.core->InternAtom(button), kVerdToolButtonItemMenu);
  if (item == nullptr) return nullptr;
  verdant::HostMenu* menu = verdant::HostMenuItem::FromHandle(item, "test").submenu();
  gHost.verdView->ReleaseMenuItem(item);
  return menu;
}

verdant::HostMenuItem* ItemOf(verdant::HostMenu& menu, const std::string& name) {
  for (verdant::HostMenuItem* item : menu.items())
    if (item->name() == name) return item;
  return nullptr;
}

TEST(ReviewButtons, ShowAndSynchronizeDropTheirMenus) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  viewer.Open(samples.WithPages(1));

  // Show drops the comment filter: a button that runs nothing itself.
  verdant::HostMenu* show = DropMenuOf("Vidadi:Tool:Filter");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->name(), "Vidadi:CommentShowMenu");
  auto* action = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Filter"));
  ASSERT_NE(action, nullptr);
  ASSERT_NE(action->menu(), nullptr);
  Q_EMIT action->menu()->aboutToShow();
  EXPECT_FALSE(show->items().empty());

  // Synchronize drops its two items, which say they cannot work here.
  verdant::HostMenu* sync = DropMenuOf("Vidadi:Tool:SynchronizeComments");
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->name(), "Vidadi:SyncCommentsMenu");
  for (const char* name :
       {"Vidadi:TextEditMenu:GetLatestComments", "Vidadi:TextEditMenu:SendComments"}) {
    verdant::HostMenuItem* item = ItemOf(*sync, name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_FALSE(item->IsEnabled()) << name;
    EXPECT_EQ(item->look().title, "Not available for this document") << name;
  }
  EXPECT_TRUE(viewer.failures().empty());
}

TEST(ReviewButtons, ThePageMenuPutsAnOpenNoteWhereTheUserClicked) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = viewer.Open(samples.WithPages(2)).document()->doc();
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  QWidget* view = viewer.canvas().viewport();
  const QPoint at(view->width() / 2, view->height() / 3);
  const auto pageMenu = [&]() -> QMenu* {
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &right);
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(shown);
          menu != nullptr && menu->isVisible() && menu->objectName() == QLatin1String("Page"))
        return menu;
    return nullptr;
  };
  const auto annotCount = [&](std::int32_t number) {
    const PDPage page = gHost.pdModel->AcquirePage(doc, number);
    const std::int32_t count = gHost.pdModel->PageAnnotCount(page);
    gHost.pdModel->ReleasePage(page);
    return count;
  };
  const std::int32_t before = annotCount(0) + annotCount(1);
  QMenu* menu = pageMenu();
  ASSERT_NE(menu, nullptr);
  auto* add = menu->findChild<QAction*>(QStringLiteral("Vidadi:CreateTextComment"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), QStringLiteral("Add Sticky Note Here"));
  add->trigger();
  menu->close();

  const VXPageView pageView = gHost.verdView->PageViewOfDoc(gHost.verdView->DocOfPDDoc(doc));
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, at.x(), at.y());
  ASSERT_GE(page, 0);
  double x = 0;
  double y = 0;
  gHost.verdView->DevicePointToPage(pageView, page, at.x(), at.y(), &x, &y);
  ASSERT_EQ(annotCount(0) + annotCount(1), before + 2);  // the note and its pop-up
  const PDPage pdPage = gHost.pdModel->AcquirePage(doc, page);
  const PDAnnot note =
      gHost.pdModel->PageAnnotAt(pdPage, gHost.pdModel->PageAnnotCount(pdPage) - 2);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(note, &rect);
  // The note's icon stands at the point clicked.
  EXPECT_LE(rect.left.ToDouble() - 1, x);
  EXPECT_GE(rect.right.ToDouble() + 1, x);
  EXPECT_LE(std::min(rect.top, rect.bottom).ToDouble() - 1, y);
  EXPECT_GE(std::max(rect.top, rect.bottom).ToDouble() + 1, y);
  // Its pop-up is open for typing.
  const PDAnnot popup =
      gHost.pdModel->PageAnnotAt(pdPage, gHost.pdModel->PageAnnotCount(pdPage) - 1);
  EXPECT_TRUE(gHost.pdModel->AnnotIsOpen(note) || gHost.pdModel->AnnotIsOpen(popup));
  gHost.pdModel->ReleasePage(pdPage);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST(ReviewButtons, AReceivedEmailReviewOpensWithHowToTakePart) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const std::string sent = (folders.path() / "plan.pdf").string();
  fs::copy_file(samples.WithPages(1), sent);
  const PDDoc doc = viewer.Open(sent).document()->doc();
  const auto howTo = [&]() -> QString {
    auto* panel = viewer.window().findChild<QDockWidget*>(QStringLiteral("howToPanel"));
    if (panel == nullptr || !panel->isVisible()) return {};
    return panel->findChild<QTextBrowser*>(QStringLiteral("howToText"))->toPlainText();
  };
  verdant::testing::ViewerDriver::Later(50);
  EXPECT_EQ(howTo(), QString());  // a document of no review

  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kEmail);
  info.SetInt("direction", 1);
  viewer.Command("Close");
  viewer.Open(sent);
  verdant::testing::ViewerDriver::Later(50);
  EXPECT_TRUE(howTo().contains(QStringLiteral("Taking part in an e-mail review")))
      << howTo().toStdString();
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
