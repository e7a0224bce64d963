// The menu of a comment's text while it is typed in the list: the editor's
// own commands, run in the open editor, then the comment's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTreeView>

#include <string>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/panels/panel_dock.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/properties/properties_window.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

// The first match wins, which matters because a menu may hold a name twice: the edit menu lists
// Vidadi:Delete for the editor and again for the comment, and this returns the earlier one, the
// editor's. Null when no item has the name.
HostMenuItem* ItemNamed(HostMenu& menu, const std::string& name) {
  for (HostMenuItem* item : menu.items())
    if (item->name() == name) return item;
  return nullptr;
}

TEST(EditMenu, RunsTheEditorsCommandsAndOffersTheCommentsOwn) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  TreeNode* note = panel.Find("Cy", true);
  panel.Click(note);
  panel.dock().BeginEdit(note);
  // The editor is looked up by object name under the list's viewport once BeginEdit has opened it.
  // The same pointer is read after every command below, so the commands have to work in this
  // editor and leave it open.
  auto* editor = panel.list().viewport()->findChild<QPlainTextEdit*>(QStringLiteral("panelEditor"));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->toPlainText(), QStringLiteral("yellow note"));

  const VerdPanelRecord& record = panel.dock().record();
  const StHostFrame frame;
  // Asks for a fresh menu for each command and releases it after the run. A failed ASSERT returns
  // from the lambda alone, which is why it returns void, and the test body carries on.
  const auto run = [&](const char* name) {
    const VerdMenu handle = record.GetEditMenu(panel.dock().handle(), PanelDock::ItemOf(note));
    ASSERT_NE(handle, nullptr);
    HostMenu& menu = HostMenu::FromHandle(handle, "test");
    HostMenuItem* item = ItemNamed(menu, name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->Run()) << name << " is disabled";
    menu.Release();
  };
  run("Vidadi:SelectAll");
  // Cut also checks SelectAll: the text ends up empty only if all of it was selected. The single
  // Undo after it must then restore the whole text.
  run("Vidadi:Cut");
  EXPECT_TRUE(editor->toPlainText().isEmpty());
  run("Vidadi:Undo");
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("yellow note"));

  const VerdMenu handle = record.GetEditMenu(panel.dock().handle(), PanelDock::ItemOf(note));
  HostMenu& menu = HostMenu::FromHandle(handle, "test");
  // Names are compared in menu order without the separators: seven commands of the editor, then
  // four of the comment, so Vidadi:Delete is expected twice.
  std::vector<std::string> names;
  for (HostMenuItem* item : menu.items())
    if (!item->IsSeparator()) names.push_back(item->name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Vidadi:Undo", "Vidadi:Redo", "Vidadi:Cut", "Vidadi:Copy", "Vidadi:Paste",
                       "Vidadi:Delete", "Vidadi:SelectAll", "Vidadi:Reply", "Vidadi:Set Status",
                       "Vidadi:MarkWithCheckmark", "Vidadi:Delete"}));
  menu.Release();
}

// The list's context menu ends with Properties, which opens the dialog of
// the comment chosen in the list.
TEST(EditMenu, TheListsContextMenuOpensThePropertiesOfItsComment) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  // GetMenu below is given no row, unlike GetEditMenu, so the click has to come first to choose
  // the comment the menu acts on.
  panel.Click(panel.Find("Cy", true));
  const VerdPanelRecord& record = panel.dock().record();
  const StHostFrame frame;
  const VerdMenu handle = record.GetMenu(panel.dock().handle(), false);
  ASSERT_NE(handle, nullptr);
  HostMenu& menu = HostMenu::FromHandle(handle, "test");
  // Calling back() on an empty list is undefined, so an empty menu must end the test here.
  ASSERT_FALSE(menu.items().empty());
  HostMenuItem* last = menu.items().back();
  EXPECT_EQ(last->name(), "Vidadi:Properties");
  EXPECT_TRUE(last->Run()) << "Properties is disabled";
  menu.Release();
  QApplication::processEvents();
  widgets::PropertiesWindow* shown = widgets::PropertiesWindow::Open();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  shown->close();
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace verdant
