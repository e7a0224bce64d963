// The review buttons of the Commenting toolbar in the real window: each is
// usable only for the documents it acts on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/bars/menus/menu_model.h"
#include "host/console/console_dock.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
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

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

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
  // Send Comments stands on the e-mail review's own bar.
  const VerdToolbar bar = gHost.verdView->GetToolbarByName("EBRMDCE");
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(gHost.verdView->FindToolbarButton(bar, A("Vidadi:Tool:SendComments")), nullptr);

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

TEST(ReviewButtons, AFolderReviewSynchronizesFromItsButtonWhichGlowsAndTurns) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const fs::path folder = folders.path() / "review";
  fs::create_directories(folder);

  // A review whose comments a folder keeps: its record's start-up script
  // makes the store, which the manager binds as the document opens.
  const PDDoc doc = viewer.Open(plan.string()).document()->doc();
  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kBrowser);
  info.SetString("initJS",
                 "this.collabStore = new FSVidadItore(this, 'Ann', '" + folder.string() + "');");
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  mgr->AttachCommentStore(doc, {.initialize = true});
  ASSERT_TRUE(mgr->IsCollabDoc(doc)) << "the folder store is the document's";
  // The folder's progress window may have had the focus for a moment.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        viewer.window().activateWindow();
        return IsReviewSyncAvailable();
      },
      5000));

  // The toolbar makes its actions anew as its buttons come and go: the
  // button's is looked for each time.
  const auto button = [&] {
    return viewer.window().findChild<QAction*>(QString::fromUtf8(kSynchronize));
  };
  ASSERT_NE(button(), nullptr);
  const auto picture = [&] {
    QAction* action = button();
    return action == nullptr ? QImage() : action->icon().pixmap(24, 24).toImage();
  };
  const auto settles = [&](const QImage& wanted) {
    return QTest::qWaitFor([&] { return picture() == wanted; }, 3000);
  };
  const QImage resting = picture();

  // Its drop-down offers both exchanges, by their names, as it opens;
  // sending waits for something to send.
  // One opening: what the user sees in it.
  const auto opened = [&] {
    std::map<std::string, QAction*> items;
    QMenu* menu = button()->menu();
    if (menu == nullptr) return items;
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) items[action->objectName().toStdString()] = action;
    return items;
  };
  constexpr const char* kLatest = "Vidadi:TextEditMenu:GetLatestComments";
  constexpr const char* kSend = "Vidadi:TextEditMenu:SendComments";
  std::map<std::string, QAction*> items = opened();
  ASSERT_TRUE(items.contains(kLatest) && items.contains(kSend));
  EXPECT_TRUE(items[kLatest]->isEnabled());
  EXPECT_EQ(items[kLatest]->text().toStdString(), "Get Latest Comments");
  EXPECT_FALSE(items[kSend]->isEnabled());
  EXPECT_EQ(items[kSend]->text().toStdString(), "Send Comments");

  // A new comment waits to be sent: Send is offered and the button glows.
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  props.EntryByAtom(A("contents")) = CAgg(CHostText("to send", HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
  ASSERT_TRUE(mgr->HasUnsentChanges(doc));
  items = opened();
  ASSERT_TRUE(items.contains(kSend));
  EXPECT_TRUE(items[kSend]->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return picture() != resting; }, 3000)) << "no glow";
  const QImage glowing = picture();

  // A script turns the exchange's animation on: the pictures change in
  // turn; off shows the glowing picture again.
  ASSERT_TRUE(viewer.window().console()->Run("this.Collab.animateSyncButton(true);", "turn"))
      << viewer.window().console()->output().toStdString();
  std::vector<QImage> seen;
  (void)QTest::qWaitFor(
      [&] {
        const QImage now = picture();
        if (std::find(seen.begin(), seen.end(), now) == seen.end()) seen.push_back(now);
        return seen.size() >= 3;
      },
      5000);
  EXPECT_GE(seen.size(), 3u) << "the button does not turn";
  ASSERT_TRUE(viewer.window().console()->Run("this.Collab.animateSyncButton(false);", "stop"));
  EXPECT_TRUE(settles(glowing));

  // The button sends (the question told not to come) and takes the
  // others' comments: the user's file is in the folder, the glow is gone.
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 1);
  EXPECT_EQ(RunNamedCommand(kSynchronize), CommandOutcome::kRan);
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  EXPECT_TRUE(fs::exists(folder / "Ann.fdf"));
  EXPECT_FALSE(mgr->HasUnsentChanges(doc));
  items = opened();
  ASSERT_TRUE(items.contains(kSend));
  EXPECT_FALSE(items[kSend]->isEnabled());
  EXPECT_TRUE(settles(resting)) << "still glowing after the exchange";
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

TEST(ReviewButtons, AReceivedEmailReviewOpensWithHowToTakePartUntilTheUserSaysNo) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const std::string sent = (folders.path() / "plan.pdf").string();
  fs::copy_file(samples.WithPages(1), sent);
  const PDDoc doc = viewer.Open(sent).document()->doc();
  const auto panel = [&]() -> QDockWidget* {
    auto* dock = viewer.window().findChild<QDockWidget*>(QStringLiteral("howToPanel"));
    return dock != nullptr && dock->isVisible() ? dock : nullptr;
  };
  const auto howTo = [&]() -> QString {
    return panel() == nullptr
               ? QString()
               : panel()->findChild<QTextBrowser*>(QStringLiteral("howToText"))->toPlainText();
  };
  const auto box = [&]() -> QCheckBox* {
    return panel() == nullptr ? nullptr
                              : panel()->findChild<QCheckBox*>(QStringLiteral("howToShowByItself"));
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
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->windowTitle(), QStringLiteral("Taking part in an e-mail review"));
  ASSERT_NE(box(), nullptr);
  EXPECT_TRUE(box()->isVisible());
  EXPECT_TRUE(box()->isChecked());
  EXPECT_EQ(box()->text(), QStringLiteral("Show this page when an e-mail review I was sent opens"));

  // Unticked, the page no longer opens by itself; asked for, it shows
  // under its title, without the box.
  box()->setChecked(false);
  // A link to another page: its title, and the box (of the first page) goes.
  panel()
      ->findChild<QTextBrowser*>(QStringLiteral("howToText"))
      ->setSource(QUrl(QStringLiteral("Review.html")));
  EXPECT_EQ(panel()->windowTitle(), QStringLiteral("Review & Comment"));
  EXPECT_FALSE(box()->isVisible());
  viewer.Command("Close");
  viewer.Open(sent);
  verdant::testing::ViewerDriver::Later(50);
  EXPECT_EQ(panel(), nullptr) << howTo().toStdString();
  // The Reviewing preferences' button lets it open by itself again, at once
  // (the window is cancelled).
  viewer.AnswerDialog([](QDialog* window) {
    auto* pages = window->findChild<QListWidget*>(QStringLiteral("pageList"));
    const auto found = pages->findItems(QStringLiteral("Reviewing"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    pages->setCurrentItem(found.front());
    QWidget* reset = verdant::testing::ViewerDriver::Item(window, "rsht");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isVisibleTo(window));
    verdant::testing::ViewerDriver::ClickItem(window, "rsht");
    window->reject();
  });
  viewer.Command("Preferences");
  viewer.Command("Close");
  viewer.Open(sent);
  verdant::testing::ViewerDriver::Later(50);
  ASSERT_NE(panel(), nullptr) << "the reset page does not open by itself";
  EXPECT_TRUE(box()->isChecked());
  auto* task = viewer.window().findChild<QToolButton*>(QStringLiteral("CommentTask"));
  ASSERT_TRUE(task != nullptr && task->menu() != nullptr);
  Q_EMIT task->menu()->aboutToShow();
  QAction* item = nullptr;
  for (QAction* action : task->menu()->actions())
    if (action->objectName() == QLatin1String("CollabTaskMenuHowToReviewAndComment")) item = action;
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->windowTitle(), QStringLiteral("Review & Comment"));
  EXPECT_FALSE(box()->isVisible());
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
