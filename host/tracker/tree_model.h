#pragma once
// The tree of the tracker window: nodes the owner fills and frees, shown
// through a Qt model that asks the owner for a node's text, icon, style and
// tip only when a view draws it, so a tree of many thousand nodes costs
// what the rows on screen cost. Main thread only.

#include <QAbstractItemModel>

#include <memory>
#include <unordered_set>
#include <vector>

#include "verd_tracker_views.h"

namespace verdant::tracker {

struct TreeNode {
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
  void* data = nullptr;
  bool expanded = false;
  bool pending = false;  // children the owner makes when the node first opens
  int row = 0;           // its place among its siblings, kept as they change

  VXTreeNode handle() { return reinterpret_cast<VXTreeNode>(this); }
  int Row() const { return row; }
};

class TreeModel : public QAbstractItemModel {
 public:
  TreeModel();
  ~TreeModel() override;

  void SetProcs(const VXTreeProcs& procs, void* client);
  const VXTreeProcs& procs() const { return procs_; }
  void* client() const { return client_; }

  /// The node of a handle; kErrBadParameter naming `what` for one that is
  /// not in this tree. Null stays null.
  TreeNode* Node(VXTreeNode handle, const char* what) const;
  TreeNode& root() { return root_; }

  TreeNode* Insert(std::int32_t position, TreeNode* reference);
  /// Tells the owner of every node below and at `node` (children first),
  /// then takes it out.
  void Remove(TreeNode* node);
  void RemoveAll();
  std::size_t NodeCount() const { return live_.size(); }
  bool Holds(const TreeNode* node) const { return node != nullptr && live_.contains(node); }

  QModelIndex IndexOf(TreeNode* node) const;
  static TreeNode* NodeOf(const QModelIndex& index);
  void Redraw(TreeNode* node);
  void RedrawAll();

  /// Updates nest; while one is open the views are told only at the end.
  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return updates_ > 0; }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// A drop copies nothing by itself: the owner carries it out.
  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  bool AcceptsDrops() const { return procs_.canDrop != nullptr && procs_.drop != nullptr; }
  bool hasChildren(const QModelIndex& parent) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  /// Has the owner make a pending node's children now.
  void FetchChildren(TreeNode* node);

 private:
  void TellDeleted(TreeNode* node);
  void Forget(TreeNode* node);

  TreeNode root_;
  std::unordered_set<const TreeNode*> live_;
  VXTreeProcs procs_{};
  void* client_ = nullptr;
  int updates_ = 0;
  bool resetPending_ = false;
};

}  // namespace verdant::tracker
