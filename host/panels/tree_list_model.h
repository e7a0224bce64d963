#pragma once
// The rows of a panel's tree list as the host keeps them: a tree of nodes,
// each with the plug-in's object and its selected and expanded flags, shown
// through Qt's item model. Rows are asked for what they show only when a
// view paints them. Inside an update bracket that emptied the list, the
// rows made are announced once, at its end. Main thread only.

#include <QAbstractItemModel>
#include <QFont>

#include <functional>
#include <memory>
#include <vector>

namespace verdant {

struct TreeNode {
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
  void* object = nullptr;
  bool selected = false;  // set through TreeListModel::SetSelected, which keeps the count
  bool expanded = false;
  /// The row's height as last measured, and what it was measured for: a
  /// view lays out every row again after each insertion, and asking the
  /// plug-in for every row each time would cost the whole list.
  struct Measure {
    int height = 0;  // 0: not measured
    int width = 0;
    QFont font;
    bool expanded = false;
    unsigned generation = 0;
  } measured;
  mutable int rowHint = 0;

  /// The node's place among its siblings: where it was last found, or a
  /// step beside it (one row came or went before it), else searched.
  int Row() const;
  int Depth() const;
};

class TreeListModel : public QAbstractItemModel {
 public:
  explicit TreeListModel(QObject* parent = nullptr);
  ~TreeListModel() override;

  /// Told before a node goes (children first), while it is whole; views
  /// have heard that it goes and no longer ask for it.
  void set_onRemove(std::function<void(TreeNode*)> onRemove) { onRemove_ = std::move(onRemove); }
  /// Told once before a subtree goes (null: the whole list), before views
  /// hear of it: the one moment where the list may still change.
  void set_beforeRemove(std::function<void(TreeNode*)> beforeRemove) {
    beforeRemove_ = std::move(beforeRemove);
  }

  TreeNode* root() { return &root_; }
  bool Contains(const TreeNode* node) const;
  /// A new node under `parent` (null: the top level) before `before` (null:
  /// at the end).
  TreeNode* Insert(TreeNode* parent, int row);
  /// Removes a node and its subtree; null removes every node.
  void Remove(TreeNode* node);
  /// Nodes in display order, after `node` / before it.
  TreeNode* Next(TreeNode* node) const;
  TreeNode* Previous(TreeNode* node) const;
  /// Every node below `node` (null: all), depth first, until `visit` answers false.
  bool Walk(TreeNode* node, const std::function<bool(TreeNode*)>& visit) const;

  /// Sets a node's selected flag. The model keeps the selected nodes
  /// apart: the toolbar asks for them after every change to the list, and
  /// a walk through thousands of rows each time would cost the list.
  void SetSelected(TreeNode* node, bool selected);
  /// The selected nodes in display order.
  std::vector<TreeNode*> Selected() const;
  std::size_t selectedCount() const { return selected_.size(); }

  void BeginUpdate();
  /// Answers true when the bracket announced a whole new list.
  bool EndUpdate();
  bool updating() const { return depth_ > 0; }
  /// Inside a bracket that emptied the list: views learn of rows at its end.
  bool resetting() const { return resetting_; }

  QModelIndex IndexOf(const TreeNode* node) const;
  static TreeNode* NodeOf(const QModelIndex& index);
  /// Asks views to measure and paint the node (null: all) anew.
  void Changed(TreeNode* node);
  /// Bumped when every row must be measured anew.
  unsigned measureGeneration() const { return measureGeneration_; }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void ForgetSubtree(TreeNode* node);
  TreeNode* NodeOrRoot(const QModelIndex& index) const;

  TreeNode root_;
  std::vector<const TreeNode*> live_;  // sorted, for stale handles
  std::vector<TreeNode*> selected_;    // sorted by address
  std::function<void(TreeNode*)> onRemove_;
  std::function<void(TreeNode*)> beforeRemove_;
  int depth_ = 0;
  unsigned measureGeneration_ = 1;
  bool resetting_ = false;
};

}  // namespace verdant
