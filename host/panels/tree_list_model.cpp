/*
 * Keeps a tree of rows and presents it to Qt views, with each node's address stored in its index.
 * Two address-sorted lists stand beside the tree, one of the nodes in it and one of the selected
 * nodes; Insert, ForgetSubtree and SetSelected keep them in step. Changes are announced one by one
 * until the list is emptied between BeginUpdate and EndUpdate. From then on the model shows no
 * rows and stays in one open reset, which the outermost EndUpdate closes.
 */
#include "host/panels/tree_list_model.h"

#include <algorithm>
#include <utility>

namespace verdant {

int TreeNode::Row() const {
  if (parent == nullptr) return 0;
  const auto& siblings = parent->children;
  const int count = static_cast<int>(siblings.size());
  // Views ask for a row's parent over and over; a list of thousands must
  // not be searched each time.
  for (const int near : {rowHint, rowHint + 1, rowHint - 1})
    if (near >= 0 && near < count && siblings[near].get() == this) return rowHint = near;
  for (int i = 0; i < count; ++i)
    if (siblings[i].get() == this) return rowHint = i;
  return 0;
}

// Counts the ancestors, less one: a child of a top-level row has that row and the root above it,
// so -1 becomes 1. The root itself answers -1.
int TreeNode::Depth() const {
  int depth = -1;  // the invisible root's children stand at 0
  for (const TreeNode* up = parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

TreeListModel::TreeListModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeListModel::~TreeListModel() = default;

bool TreeListModel::Contains(const TreeNode* node) const {
  // Compares addresses only, so a pointer to a node already destroyed can be asked about. The root
  // is never listed and answers false.
  return std::binary_search(live_.begin(), live_.end(), node);
}

TreeNode* TreeListModel::Insert(TreeNode* parent, int row) {
  if (parent == nullptr) parent = &root_;
  const int count = static_cast<int>(parent->children.size());
  // With three children, -1 and 7 both become row 3, the end.
  row = row < 0 || row > count ? count : row;
  auto node = std::make_unique<TreeNode>();
  node->parent = parent;
  TreeNode* made = node.get();
  const bool announce = !resetting_;
  if (announce) beginInsertRows(IndexOf(parent), row, row);
  made->rowHint = row;
  parent->children.insert(parent->children.begin() + row, std::move(node));
  live_.insert(std::upper_bound(live_.begin(), live_.end(), made), made);
  if (announce) endInsertRows();
  return made;
}

// The callback runs while the node is still listed and still has its selected flag. Nothing is
// freed here: the caller drops the owning pointers afterwards.
void TreeListModel::ForgetSubtree(TreeNode* node) {
  for (auto& child : node->children) ForgetSubtree(child.get());
  if (onRemove_) onRemove_(node);
  SetSelected(node, false);
  const auto at = std::lower_bound(live_.begin(), live_.end(), node);
  if (at != live_.end() && *at == node) live_.erase(at);
}

void TreeListModel::Remove(TreeNode* node) {
  if (beforeRemove_) {
    beforeRemove_(node == &root_ ? nullptr : node);
    // The callback may itself have removed the node, so its address is looked up before anything
    // is read through it.
    if (node != nullptr && node != &root_ && !Contains(node)) return;  // gone meanwhile
  }
  if (node == nullptr || node == &root_) {
    // The first emptying within a bracket opens the reset; a second one finds it open and must not
    // begin another.
    if (depth_ > 0 && !resetting_) {
      resetting_ = true;  // announced as a whole new list at the bracket's end
      beginResetModel();
    }
    const bool alone = !resetting_;
    if (alone) beginResetModel();
    // The rows leave the root first, so onRemove_ finds the list empty while the nodes themselves
    // live on until the clear below.
    auto children = std::move(root_.children);
    root_.children.clear();
    for (auto& child : children) {
      child->parent = nullptr;
      ForgetSubtree(child.get());
    }
    children.clear();
    if (alone) endResetModel();
    return;
  }
  TreeNode* parent = node->parent;
  // One row number serves both the announcement and the erase, so onRemove_ must not add or remove
  // siblings in between.
  const int row = node->Row();
  // Views hear of the removal first: they may measure the rows as they
  // let them go (a new current row scrolled to), and those rows must still
  // answer. The nodes are forgotten only then.
  const bool announce = !resetting_;
  if (announce) beginRemoveRows(IndexOf(parent), row, row);
  ForgetSubtree(node);
  parent->children.erase(parent->children.begin() + row);
  if (announce) endRemoveRows();
}

TreeNode* TreeListModel::Next(TreeNode* node) const {
  if (node == nullptr) return nullptr;
  if (!node->children.empty()) return node->children.front().get();
  // Climbs until a later sibling turns up: if A holds B and C, and D follows A, then C leads up to
  // A and on to D. Collapsed rows count too.
  for (TreeNode* at = node; at->parent != nullptr; at = at->parent) {
    const auto& siblings = at->parent->children;
    const int row = at->Row();
    if (row + 1 < static_cast<int>(siblings.size())) return siblings[row + 1].get();
  }
  return nullptr;
}

TreeNode* TreeListModel::Previous(TreeNode* node) const {
  if (node == nullptr || node->parent == nullptr) return nullptr;
  const int row = node->Row();
  // A first child is preceded by its parent, but the root is never handed out as a row.
  if (row == 0) return node->parent == &root_ ? nullptr : node->parent;
  TreeNode* at = node->parent->children[row - 1].get();
  while (!at->children.empty()) at = at->children.back().get();
  return at;
}

bool TreeListModel::Walk(TreeNode* node, const std::function<bool(TreeNode*)>& visit) const {
  TreeNode* from = node == nullptr ? const_cast<TreeNode*>(&root_) : node;
  // A copy of the child list: the visit may change the flags, not the shape.
  for (std::size_t i = 0; i < from->children.size(); ++i) {
    TreeNode* child = from->children[i].get();
    if (!visit(child)) return false;
    if (!Walk(child, visit)) return false;
  }
  return true;
}

void TreeListModel::SetSelected(TreeNode* node, bool selected) {
  if (node == nullptr || node->selected == selected) return;
  node->selected = selected;
  const auto at = std::lower_bound(selected_.begin(), selected_.end(), node);
  if (selected)
    selected_.insert(at, node);
  else if (at != selected_.end() && *at == node)
    selected_.erase(at);
}

std::vector<TreeNode*> TreeListModel::Selected() const {
  // Each node's rows from the top: in that order an ancestor comes before
  // its rows and siblings by their rows, which is the display order.
  std::vector<std::pair<std::vector<int>, TreeNode*>> placed;
  placed.reserve(selected_.size());
  for (TreeNode* node : selected_) {
    std::vector<int> rows;
    const TreeNode* at = node;
    for (; at->parent != nullptr; at = at->parent) rows.push_back(at->Row());
    if (at != &root_) continue;  // in a list being emptied: no longer shown
    std::reverse(rows.begin(), rows.end());
    placed.emplace_back(std::move(rows), node);
  }
  // Row paths compare number by number, a shorter one before its extensions: {0}, {0, 2}, {1}.
  std::sort(placed.begin(), placed.end());
  std::vector<TreeNode*> nodes;
  nodes.reserve(placed.size());
  for (auto& [rows, node] : placed) nodes.push_back(node);
  return nodes;
}

void TreeListModel::BeginUpdate() { ++depth_; }

bool TreeListModel::EndUpdate() {
  if (depth_ == 0) return false;
  if (--depth_ > 0 || !resetting_) return false;
  // Cleared before the reset ends, because views ask for rows during that signal and rowCount and
  // index answer empty while the flag is set.
  resetting_ = false;
  endResetModel();
  return true;
}

QModelIndex TreeListModel::IndexOf(const TreeNode* node) const {
  if (node == nullptr || node == &root_ || node->parent == nullptr) return {};
  return createIndex(node->Row(), 0, const_cast<TreeNode*>(node));
}

TreeNode* TreeListModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

TreeNode* TreeListModel::NodeOrRoot(const QModelIndex& index) const {
  TreeNode* node = NodeOf(index);
  return node != nullptr ? node : const_cast<TreeNode*>(&root_);
}

void TreeListModel::Changed(TreeNode* node) {
  if (node == nullptr)
    ++measureGeneration_;
  else
    node->measured.height = 0;
  // The stale mark above is kept even here; only the signals are held back, since the end of the
  // reset makes views ask for everything again.
  if (resetting_) return;
  if (node == nullptr) {
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
    return;
  }
  const QModelIndex at = IndexOf(node);
  if (at.isValid()) Q_EMIT dataChanged(at, at);
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const {
  if (resetting_ || column != 0) return {};
  TreeNode* owner = NodeOrRoot(parent);
  if (row < 0 || row >= static_cast<int>(owner->children.size())) return {};
  return createIndex(row, 0, owner->children[row].get());
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const {
  const TreeNode* node = NodeOf(child);
  if (node == nullptr || node->parent == nullptr) return {};
  return IndexOf(node->parent);
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
  if (resetting_ || parent.column() > 0) return 0;
  return static_cast<int>(NodeOrRoot(parent)->children.size());
}

int TreeListModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeListModel::data(const QModelIndex&, int) const { return {}; }

}  // namespace verdant
