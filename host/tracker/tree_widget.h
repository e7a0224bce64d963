#pragma once
// The tracker's tree on screen: a QTreeView over a TreeModel that hands
// the user's selections, expansions, keys, context menus and double
// clicks to the owner's procedures. Changes the owner makes through the
// suite reach the procedures only where the suite says so.

#include <QTreeView>

#include "host/tracker/tree_model.h"

namespace verdant::tracker {

class TreeWidget : public QTreeView {
 public:
  TreeWidget();
  ~TreeWidget() override;

  static TreeWidget& From(VXView view, const char* what);

  TreeModel& model() { return model_; }
  /// The selected node, null when none (or when it was removed).
  TreeNode* Selected() const { return model_.Holds(selected_) ? selected_ : nullptr; }
  /// Selects a node (null: none) and tells the owner of the change.
  void Select(TreeNode* node);
  void SetNodeExpanded(TreeNode* node, bool expanded);
  void ScrollTo(TreeNode* node);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct DropPlace {
    std::int32_t position = kVXTreeDropOnto;
    TreeNode* target = nullptr;
  };
  /// Where a drop at the point would land, by the indicator Qt placed.
  DropPlace PlaceAt(const QPoint& point) const;
  bool MayDrop(const DropPlace& place) const;
  void Tell(TreeNode* node, bool selected);
  void ApplyExpansion(TreeNode& node);
  void AfterReset();

  TreeModel model_;
  TreeNode* selected_ = nullptr;
  TreeNode* scrollTo_ = nullptr;  // asked for during an update, shown after it
  bool quiet_ = false;            // the suite's own change: the owner is not told
};

}  // namespace verdant::tracker
