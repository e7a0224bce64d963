#pragma once
// The comments panel of the window under test: showing it, reading its rows
// as the list shows them, and using its toolbar and menus as a person would.

#include <QString>

#include <string>
#include <vector>

class QAction;
class QTreeView;

namespace verdant {
class PanelDock;
class ViewerWindow;
struct TreeNode;
}  // namespace verdant

namespace verdant::testing {

class PanelDriver {
 public:
  /// Shows the window's comments list through the Comments menu.
  explicit PanelDriver(ViewerWindow& window);

  PanelDock& dock() const { return *dock_; }
  QTreeView& list() const;
  /// Every row in display order as its text, indented two spaces a level.
  std::vector<std::string> Rows() const;
  /// The rows that are comments (their text), in display order.
  std::vector<std::string> CommentRows() const;
  /// The second line of the first comment row whose text starts with `prefix`.
  std::string DetailOf(const std::string& prefix) const;
  /// The first row (or comment row) whose text starts with `prefix`.
  TreeNode* Find(const std::string& prefix, bool commentsOnly = false) const;
  /// Selects the row as a click would.
  void Click(TreeNode* row);
  /// Runs a toolbar button by its name.
  void Button(const char* name);
  /// Opens a drop-down menu of the toolbar and chooses an item of it or of
  /// its submenus (by name, or by title for the reviewers' items).
  void Choose(const char* button, const QString& item);
  /// Runs a script in the window's console, `this` being the document.
  void Script(const std::string& source);

 private:
  ViewerWindow& window_;
  PanelDock* dock_ = nullptr;
};

}  // namespace verdant::testing
