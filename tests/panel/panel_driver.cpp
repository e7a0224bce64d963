/*
 * Drives the comments list through the same actions, clicks and scripts that a user has, and reads
 * rows back through the panel's record of callbacks rather than from the widgets. The constructor
 * must find and show the dock first, since the other methods work on the pointer it stores.
 * Actions, clicks and scripts each end by processing pending events, so a read that follows sees
 * their immediate effects; work that takes longer has to be awaited by the caller. A missing or
 * disabled control throws, which fails the running test with a message saying what was absent.
 */
#include "tests/panel/panel_driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <stdexcept>

#include "host/console/console_dock.h"
#include "host/panels/panel_dock.h"
#include "host/panels/tree_list_model.h"
#include "host/window/viewer_window.h"

namespace verdant::testing {

namespace {

// Searches all descendants of the window, not one menu, and takes the first action with that
// object name; null when there is none.
QAction* MenuBarAction(ViewerWindow& window, const QString& name) {
  for (QAction* action : window.findChildren<QAction*>(name)) return action;
  return nullptr;
}

QAction* FindIn(QMenu& menu, const QString& item) {
  // Menus fill themselves on this signal, so it has to precede the reading of the actions; the
  // recursion emits it for each submenu in turn. The menu itself is never put on screen.
  Q_EMIT menu.aboutToShow();
  for (QAction* action : menu.actions()) {
    // An entry is tested before its own submenu is entered, so the first match in depth-first
    // order wins, and an entry that opens a submenu can itself be the match.
    if (action->objectName() == item || action->text() == item) return action;
    if (action->menu() != nullptr)
      if (QAction* found = FindIn(*action->menu(), item)) return found;
  }
  return nullptr;
}

}  // namespace

PanelDriver::PanelDriver(ViewerWindow& window) : window_(window) {
  // Menus fill themselves as they open: take the item once they are open.
  for (QMenu* menu : window.findChildren<QMenu*>()) Q_EMIT menu->aboutToShow();
  // The lookup comes after the loop above because the item may not exist until its menu has been
  // filled.
  QAction* toggle = MenuBarAction(window, QStringLiteral("Vidadi:CommentsSummaryPane"));
  if (toggle == nullptr) throw std::runtime_error("no Comments List item");
  toggle->trigger();
  QApplication::processEvents();
  dock_ = window.findChild<PanelDock*>(QStringLiteral("AnnotManager"));
  // The message tells apart a dock that was never created, one that exists but is hidden, and a
  // menu item that was disabled and so ignored the trigger.
  if (dock_ == nullptr || !dock_->isVisible())
    throw std::runtime_error(std::string("the comments list is not shown: ") +
                             (dock_ == nullptr ? "no panel" : "hidden") +
                             (toggle->isEnabled() ? "" : ", its item disabled"));
}

QTreeView& PanelDriver::list() const { return *dock_->list(); }

std::vector<std::string> PanelDriver::Rows() const {
  std::vector<std::string> rows;
  const VerdPanelRecord& record = dock_->record();
  dock_->model().Walk(nullptr, [&](TreeNode* node) {
    const char* text = record.GetItemText(dock_->handle(), PanelDock::ItemOf(node));
    // A row at depth 2 gets four leading spaces. A null text still yields a row, so the count
    // matches the rows walked.
    rows.push_back(std::string(2 * node->Depth(), ' ') + (text != nullptr ? text : ""));
    return true;
  });
  return rows;
}

std::vector<std::string> PanelDriver::CommentRows() const {
  std::vector<std::string> rows;
  const VerdPanelRecord& record = dock_->record();
  dock_->model().Walk(nullptr, [&](TreeNode* node) {
    // A negative check state marks a row that is not a comment, such as a group's header.
    // Returning true skips the row but keeps the walk going to the rows after it.
    if (record.GetItemCheck(dock_->handle(), PanelDock::ItemOf(node)) < 0) return true;
    const char* text = record.GetItemText(dock_->handle(), PanelDock::ItemOf(node));
    rows.push_back(text != nullptr ? text : "");
    return true;
  });
  return rows;
}

TreeNode* PanelDriver::Find(const std::string& prefix, bool commentsOnly) const {
  TreeNode* found = nullptr;
  const VerdPanelRecord& record = dock_->record();
  dock_->model().Walk(nullptr, [&](TreeNode* node) {
    if (commentsOnly && record.GetItemCheck(dock_->handle(), PanelDock::ItemOf(node)) < 0)
      return true;
    const char* text = record.GetItemText(dock_->handle(), PanelDock::ItemOf(node));
    // rfind with position 0 matches at the start of the text only. "Page 1" would also match "Page
    // 10", so the earlier row in display order is the one returned.
    if (text != nullptr && std::string(text).rfind(prefix, 0) == 0) found = node;
    // Returning false ends the walk, so later matches cannot replace the first.
    return found == nullptr;
  });
  return found;
}

std::string PanelDriver::DetailOf(const std::string& prefix) const {
  TreeNode* node = Find(prefix, true);
  // This text keeps a missing row distinct from a row whose detail is empty.
  if (node == nullptr) return "(no row)";
  const char* detail = dock_->record().GetItemDetail(dock_->handle(), PanelDock::ItemOf(node));
  return detail != nullptr ? detail : "";
}

void PanelDriver::Click(TreeNode* row) {
  // On a null row this returns from Click alone; the calling test goes on with its selection
  // unchanged.
  ASSERT_NE(row, nullptr);
  const QModelIndex at = dock_->model().IndexOf(row);
  // A row outside the viewport has a rectangle the click could not hit, so it is scrolled into
  // view before visualRect is asked for its place.
  list().scrollTo(at);
  QApplication::processEvents();
  QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier,
                    list().visualRect(at).center());
  QApplication::processEvents();
}

void PanelDriver::Button(const char* name) {
  QAction* action = dock_->toolbar()->findChild<QAction*>(QString::fromUtf8(name));
  if (action == nullptr) throw std::runtime_error(std::string("no button ") + name);
  // The enabled state is brought up to date with the present selection before it is tested.
  // Triggering a disabled action does nothing, so the check turns a silent no-op into an error.
  dock_->RefreshToolbar();
  if (!action->isEnabled()) throw std::runtime_error(std::string("button disabled: ") + name);
  action->trigger();
  QApplication::processEvents();
}

void PanelDriver::Choose(const char* button, const QString& item) {
  QAction* action = dock_->toolbar()->findChild<QAction*>(QString::fromUtf8(button));
  if (action == nullptr || action->menu() == nullptr)
    throw std::runtime_error(std::string("no menu button ") + button);
  // The search starts from this button's menu, so an item of the same name elsewhere in the window
  // is not picked.
  QAction* chosen = FindIn(*action->menu(), item);
  if (chosen == nullptr) throw std::runtime_error("no item " + item.toStdString());
  chosen->trigger();
  QApplication::processEvents();
}

void PanelDriver::Script(const std::string& source) {
  // A false result from Run becomes an exception carrying the console's output, so a script error
  // shows up at the step that caused it.
  if (!window_.console()->Run(source, "test"))
    throw std::runtime_error("script failed: " + window_.console()->output().toStdString());
  QApplication::processEvents();
}

}  // namespace verdant::testing
