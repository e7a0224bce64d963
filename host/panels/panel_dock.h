#pragma once
// A plug-in's panel in a window: a dock beside the pages with the panel
// type's toolbar above its tree list. The list asks the plug-in for a row's
// text, icon, colours and height only while it paints the row; selection,
// expansion, activation, the check mark, the context menu, the Delete key
// and editing a row's text in place go back to the plug-in through the
// panel record. Main thread only.

#include <QDockWidget>
#include <QItemSelection>
#include <QPointer>

#include <vector>

#include "verd_panel_record.h"

class QPlainTextEdit;
class QAction;
class QToolBar;
class QTreeView;

namespace verdant {

class TreeListModel;
struct TreeNode;

class PanelDock : public QDockWidget {
 public:
  PanelDock(const VerdPanelRecord& record, VXDoc doc, QWidget* parent);
  ~PanelDock() override;

  static PanelDock& FromHandle(VerdPanel panel, const char* what);
  static PanelDock* Find(VXDoc doc, SXAtom name);
  VerdPanel handle() { return reinterpret_cast<VerdPanel>(this); }
  static VerdListItem ItemOf(TreeNode* node) { return reinterpret_cast<VerdListItem>(node); }
  /// The live node of a handle (null stays null); kErrBadParameter for a stale one.
  TreeNode* NodeOf(VerdListItem item, const char* what) const;

  const VerdPanelRecord& record() const { return record_; }
  VXDoc doc() const { return doc_; }
  void* clientData() const { return clientData_; }
  void set_clientData(void* object) { clientData_ = object; }
  TreeListModel& model() const { return *model_; }
  QTreeView* list() const { return list_; }
  /// The toolbar's rows of buttons (QActions named for the buttons).
  QWidget* toolbar() const { return toolbar_; }

  /// Lets the plug-in make its object; done once the dock is placed.
  void Start();
  /// Sets a row's flag as the user would, telling the plug-in.
  void SetFlag(TreeNode* node, std::int32_t flag, bool value);
  void Reveal(TreeNode* node);
  void BeginEdit(TreeNode* node);
  void EndUpdate();
  /// Asks the toolbar's buttons for their states anew: now, or once after
  /// the events under way (a list that changes row by row asks once).
  void RefreshToolbar();
  void RefreshToolbarSoon();
  /// The open row editor's commands (kVerdEdit*); false without an editor
  /// or when the command cannot run now.
  bool CanEdit(std::int32_t command) const;
  bool Edit(std::int32_t command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolbar();
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void OnExpansion(const QModelIndex& index, bool expanded);
  void OnContextMenu(const QPoint& at);
  /// The plug-in's menu of the panel (its options menu with `pullRight`)
  /// at a point of the screen; the chosen item runs.
  void ShowPanelMenu(bool pullRight, const QPoint& globalAt);
  void AddOptionsButton(QToolBar& row);
  void FinishEdit(bool commit);
  /// The plug-in's menu for the open editor, else the editor's own.
  void ShowEditorMenu(const QPoint& at);
  void ApplyExpansion();
  void ApplySelection();

  VerdPanelRecord record_;
  VXDoc doc_;
  void* clientData_ = nullptr;
  TreeListModel* model_;
  QTreeView* list_;
  QWidget* toolbar_;
  std::vector<QAction*> actions_;
  QPointer<QPlainTextEdit> editor_;
  TreeNode* edited_ = nullptr;
  bool syncing_ = false;  // the dock itself changes the view's selection
  bool started_ = false;
  TreeNode* editOnRelease_ = nullptr;  // a press on the one selected row
  int toolbarListener_ = 0;
  int textSizeListener_ = 0;  // of the Commenting preferences
  bool toolbarRefreshQueued_ = false;
};

}  // namespace verdant
