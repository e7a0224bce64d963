// The Comment task: the host asks its command what the button shows (all
// of it, or only the keys it holds), and the window's task bar shows the
// button with a menu that fills itself as it opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include <string>
#include <vector>

#include "host/commands/command_handlers.h"
#include "host/panels/panel_dock.h"
#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::ViewerDriver;

// Runs the command's Describe on a cabinet that holds the asked keys and returns the keys found
// there afterwards, in the cabinet's order. An empty list asks for everything.
std::vector<std::string> KeysAfterDescribe(const std::vector<std::string>& asked) {
  const VerdCommandHandler* handler = FindCommandHandler("CommentTask");
  EXPECT_NE(handler, nullptr);
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded above and
  // an empty list returned here.
  if (handler == nullptr) return {};
  HostCommandRun run(*handler, nullptr);
  const SXCabinet query = cabinet_ops::NewCabinet();
  // The value false is a placeholder: the presence of the key makes the request.
  for (const std::string& key : asked) cabinet_ops::PutBool(query, key.c_str(), false);
  handler->Describe(run.handle(), query);
  // The names are copied out before the cabinet is destroyed.
  std::vector<std::string> keys = reinterpret_cast<Cabinet*>(query)->Keys();
  cabinet_ops::DestroyCabinet(query);
  return keys;
}

TEST(TaskButton, DescribesAllItShowsOrOnlyWhatIsAsked) {
  CommentFiles files;
  ViewerDriver viewer;
  viewer.Open(files.Write("one.pdf", 2, testing::ReviewedComments()));
  const StHostFrame frame;
  EXPECT_EQ(
      KeysAfterDescribe({}),
      (std::vector<std::string>{
          "IsTask", "Task:HowToPanel", "Task:DoesWork", "ToolButton:Name", "Task:ButtonOrder",
          "ToolButton:Internal", "ToolButton:External", "Task:ButtonDefaultUserVisible",
          "ToolButton:Visible", "ToolButton:Icon", "ToolButton:MenuIcon", "ToolButton:HelpText",
          "ToolButton:Label", "ToolButton:LabelPriority", "ToolButton:Menu"}));
  // The asked key comes first because it was in the cabinet before Describe ran. Eight keys follow
  // although nobody asked for them, while the icons, help text, label, label priority and menu
  // stay out.
  EXPECT_EQ(
      KeysAfterDescribe({"ToolButton:Visible"}),
      (std::vector<std::string>{"ToolButton:Visible", "IsTask", "Task:HowToPanel", "Task:DoesWork",
                                "ToolButton:Name", "Task:ButtonOrder", "ToolButton:Internal",
                                "ToolButton:External", "Task:ButtonDefaultUserVisible"}));
}

TEST(TaskButton, TheTaskBarShowsTheButtonAndItsMenu) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("one.pdf", 2, testing::ReviewedComments()));
  auto* button = window.findChild<QToolButton*>(QStringLiteral("CommentTask"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Comment"));
  ASSERT_NE(button->menu(), nullptr);
  QMenu& menu = *button->menu();
  // The signal is sent by hand, so the menu fills without being opened on the screen.
  Q_EMIT menu.aboutToShow();
  std::vector<std::string> names;
  // The review items are there but hidden: this document is in no review.
  for (QAction* action : menu.actions())
    if (action->isVisible()) names.push_back(action->objectName().toStdString());
  // Separators next to each other are drawn as one (menus collapse them);
  // the tracker's item shows only with the synchronizer.
  ASSERT_TRUE(menu.separatorsCollapsible());
  // Actions without a name, such as plain separators, are dropped, and so is the tracker's item,
  // so the list compares the same with or without the synchronizer.
  std::erase_if(names,
                [](const std::string& name) { return name.empty() || name == "Vidadi:Tracker"; });
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Vidadi:AddComment", "ShowToolbar:Commenting", "TaskMenuCommentsList",
                "Vidadi:ReviewAndComment:FilterSubmenuItem", "CommentsTools",
                "Vidadi:StartEmailReview", "Vidadi:StartApproval", "Vidadi:StartSharedReview",
                "Vidadi:SummarizeComments", "CollabTaskMenuHowToReviewAndComment"}));
  // Looks the item up by name on each call, so that the check after the second fill does not rest
  // on a pointer from the first.
  const auto listItem = [&menu]() -> QAction* {
    for (QAction* action : menu.actions())
      if (action->objectName() == QLatin1String("TaskMenuCommentsList")) return action;
    return nullptr;
  };
  QAction* list = listItem();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(), QStringLiteral("Show Comments List"));
  list->trigger();
  // Lets pending events run before the dock's visibility is checked.
  QApplication::processEvents();
  auto* dock = window.findChild<PanelDock*>(QStringLiteral("AnnotManager"));
  // Both conditions stand in one ASSERT, and the null test comes first so that isVisible is not
  // called on a missing dock.
  ASSERT_TRUE(dock != nullptr && dock->isVisible());
  // The item's text is read after another fill: with the panel now open, "Show Comments List" must
  // have become "Hide Comments List".
  Q_EMIT menu.aboutToShow();
  EXPECT_EQ(listItem()->text(), QStringLiteral("Hide Comments List"));
}

}  // namespace
}  // namespace verdant
