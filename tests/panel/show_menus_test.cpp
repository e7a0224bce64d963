// The menu bar's Comments menu with its Show submenu: the submenu is made
// as it first opens and brought up to date at every opening, its comments
// list item and the menu's own say what choosing them does, its filters
// reach the pages and the list, and it opens and closes every pop-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "comment_files.h"
#include "panel_driver.h"
#include "viewer_driver.h"
#include "viewer_window.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

/// The menu bar's menu of that name, opened as the user would (its
/// will-show procedures run).
QMenu* OpenMenu(ViewerWindow& window, const char* name) {
  for (QMenu* menu : window.findChildren<QMenu*>(QString::fromUtf8(name))) {
    Q_EMIT menu->aboutToShow();
    return menu;
  }
  return nullptr;
}

QAction* ActionIn(QMenu& menu, const char* name) {
  for (QAction* action : menu.actions())
    if (action->objectName() == QString::fromUtf8(name)) return action;
  return nullptr;
}

TEST(ShowMenus, TheCommentsMenuShowsAndHidesCommentsAndTheirPopUps) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));

  QMenu* comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  ASSERT_NE(comments, nullptr);
  QAction* list = ActionIn(*comments, "Vidadi:CommentsSummaryPane");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(), QStringLiteral("Show Comments List"));
  QAction* showItem = ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem");
  ASSERT_TRUE(showItem != nullptr && showItem->menu() != nullptr);
  EXPECT_TRUE(showItem->menu()->actions().isEmpty()) << "made only as it first opens";

  PanelDriver panel(window);  // shows the list through that item
  comments = OpenMenu(window, "Vidadi:TopLevelMenuComments");
  EXPECT_EQ(ActionIn(*comments, "Vidadi:CommentsSummaryPane")->text(),
            QStringLiteral("Hide Comments List"));
  QMenu& show = *ActionIn(*comments, "Vidadi:CommentsAndMarkupsMenuItem")->menu();
  Q_EMIT show.aboutToShow();
  ASSERT_NE(ActionIn(show, "Vidadi:Hide All Comments"), nullptr);
  EXPECT_EQ(ActionIn(show, "Vidadi:ShowButton:CommentPanel")->text(),
            QStringLiteral("Hide Comments List"));
  // Pop-ups stay hidden while the list is shown (the preference's default):
  // hide the list, then open them all and close them all again.
  ActionIn(show, "Vidadi:ShowButton:CommentPanel")->trigger();
  QApplication::processEvents();
  Q_EMIT show.aboutToShow();
  EXPECT_EQ(ActionIn(show, "Vidadi:ShowButton:CommentPanel")->text(),
            QStringLiteral("Show Comments List"));
  ASSERT_TRUE(ActionIn(show, "Vidadi:OpenPopups")->isEnabled());
  ActionIn(show, "Vidadi:OpenPopups")->trigger();
  panel.Script(
      "var all = this.getVidadi();\n"
      "var open = all.filter(function (a) { return a.popupOpen; }).length;\n"
      "if (open === 0 || open !== all.length) throw new Error('open pop-ups: ' + open);");
  Q_EMIT show.aboutToShow();
  ActionIn(show, "Vidadi:ClosePopups")->trigger();
  panel.Script(
      "var open = this.getVidadi().filter(function (a) { return a.popupOpen; }).length;\n"
      "if (open !== 0) throw new Error('pop-ups left open: ' + open);");

  // Hiding every comment empties the list; the menu then offers Show All.
  Q_EMIT show.aboutToShow();
  ActionIn(show, "Vidadi:Hide All Comments")->trigger();
  QApplication::processEvents();
  Q_EMIT show.aboutToShow();
  EXPECT_FALSE(ActionIn(show, "Vidadi:Hide All Comments")->isEnabled());
  EXPECT_TRUE(panel.CommentRows().empty());
  ActionIn(show, "Vidadi:Show All Comments")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(panel.CommentRows().size(), 5U);
}

}  // namespace
}  // namespace verdant
