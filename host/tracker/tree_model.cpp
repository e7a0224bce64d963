/*
 * Presents a tree of nodes to Qt's views, while texts, icons, styles and selectability are asked
 * of the owner's procedures each time a view wants them. The owner's handles are node addresses,
 * and live_ lists the valid ones. Insert and Remove announce each row as it changes, except
 * between BeginUpdate and EndUpdate, where one model reset covers everything.
 */
#include "host/tracker/tree_model.h"

#include <QFont>

#include <algorithm>
#include <string>

#include "host/icons/host_icons.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::tracker {

namespace {

// Each node stores its row, so its index needs no search among its siblings. Every insertion or
// removal must therefore renumber from the first shifted place: a node inserted at 2 among five
// renumbers 2 to 5.
void Renumber(TreeNode& parent, std::size_t from) {
  for (std::size_t i = from; i < parent.children.size(); ++i)
    parent.children[i]->row = static_cast<int>(i);
}

}  // namespace

TreeModel::TreeModel() = default;

TreeModel::~TreeModel() {
  // The owner frees its data when told; a tree that goes tells it too.
  for (auto& child : root_.children) TellDeleted(child.get());
}

// Copies no more than the size the caller states, so the procedures a shorter struct lacks stay
// null and the excess of a longer one is ignored.
void TreeModel::SetProcs(const VXTreeProcs& procs, void* client) {
  procs_ = {};
  std::copy_n(reinterpret_cast<const char*>(&procs), std::min(procs.size, sizeof(VXTreeProcs)),
              reinterpret_cast<char*>(&procs_));
  procs_.size = sizeof(VXTreeProcs);
  client_ = client;
}

// The pointer is looked up before anything follows it, so the handle of a removed node raises.
// Null passes through, and callers give it their own meaning.
TreeNode* TreeModel::Node(VXTreeNode handle, const char* what) const {
  if (handle == nullptr) return nullptr;
  auto* node = reinterpret_cast<TreeNode*>(handle);
  if (!live_.contains(node))
    RaiseError(kErrBadParameter, std::string(what) + ": not a node of this tree");
  return node;
}

TreeNode* TreeModel::Insert(std::int32_t position, TreeNode* reference) {
  TreeNode* parent = &root_;
  std::size_t at = 0;
  switch (position) {
    case kVXTreeInsertFirst:
      break;
    case kVXTreeInsertLastChild:
      // Without a reference the node goes to the end of the top level.
      if (reference != nullptr) parent = reference;
      at = parent->children.size();
      break;
    case kVXTreeInsertAfter:
      if (reference == nullptr) RaiseError(kErrBadParameter, "InsertNode: after no node");
      parent = reference->parent;
      at = static_cast<std::size_t>(reference->Row()) + 1;
      break;
    default:
      RaiseError(kErrBadParameter, "InsertNode: position " + std::to_string(position));
  }
  auto made = std::make_unique<TreeNode>();
  made->parent = parent;
  TreeNode* node = made.get();
  // Inside an update the reset is already open, and Qt does not allow row signals within it.
  const bool tell = updates_ == 0;
  if (tell) beginInsertRows(IndexOf(parent), static_cast<int>(at), static_cast<int>(at));
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at),
                          std::move(made));
  // Rows and live_ must be right before endInsertRows, because views query the model in response
  // to it.
  Renumber(*parent, at);
  live_.insert(node);
  if (tell) endInsertRows();
  return node;
}

// Children come before their parent, so the owner hears of a node after everything below it.
void TreeModel::TellDeleted(TreeNode* node) {
  for (auto& child : node->children) TellDeleted(child.get());
  if (procs_.nodeDeleted != nullptr) procs_.nodeDeleted(node->handle(), client_);
}

// Takes the whole subtree out of live_ before the nodes are freed, so that no dead address stays
// listed.
void TreeModel::Forget(TreeNode* node) {
  for (auto& child : node->children) Forget(child.get());
  live_.erase(node);
}

void TreeModel::Remove(TreeNode* node) {
  if (node == nullptr || node == &root_) return;
  TellDeleted(node);
  // The owner's procedure may have removed it already.
  if (!live_.contains(node)) return;
  TreeNode* parent = node->parent;
  // Read only after the owner's procedure has run, since that may have removed siblings and
  // shifted the row.
  const int row = node->Row();
  const bool tell = updates_ == 0;
  if (tell) beginRemoveRows(IndexOf(parent), row, row);
  Forget(node);
  parent->children.erase(parent->children.begin() + row);
  Renumber(*parent, static_cast<std::size_t>(row));
  if (tell) endRemoveRows();
}

void TreeModel::RemoveAll() {
  for (auto& child : root_.children) TellDeleted(child.get());
  // One reset replaces a removal signal for each row; the root itself stays.
  const bool tell = updates_ == 0;
  if (tell) beginResetModel();
  root_.children.clear();
  live_.clear();
  if (tell) endResetModel();
}

// The hidden root has no index of its own: Qt uses the invalid index for the top level.
QModelIndex TreeModel::IndexOf(TreeNode* node) const {
  if (node == nullptr || node == &root_) return {};
  return createIndex(node->Row(), 0, node);
}

TreeNode* TreeModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

void TreeModel::Redraw(TreeNode* node) {
  if (updates_ > 0 || node == nullptr) return;
  const QModelIndex at = IndexOf(node);
  Q_EMIT dataChanged(at, at);
}

void TreeModel::RedrawAll() {
  if (updates_ > 0 || root_.children.empty()) return;
  // A range repaints the whole viewport: the rows on screen ask again and
  // nothing walks the tree.
  Q_EMIT dataChanged(IndexOf(root_.children.front().get()), IndexOf(root_.children.back().get()));
}

// Updates nest, and only the outermost pair opens and closes the reset.
void TreeModel::BeginUpdate() {
  if (updates_++ == 0) beginResetModel();
}

void TreeModel::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count cannot fall below zero.
  if (updates_ == 0) return;
  if (--updates_ == 0) endResetModel();
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const TreeNode* owner = parent.isValid() ? NodeOf(parent) : &root_;
  if (static_cast<std::size_t>(row) >= owner->children.size()) return {};
  return createIndex(row, 0, owner->children[static_cast<std::size_t>(row)].get());
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
  const TreeNode* node = NodeOf(child);
  // Top-level nodes report no parent, which keeps root_ out of the views' sight.
  if (node == nullptr || node->parent == &root_ || node->parent == nullptr) return {};
  return IndexOf(node->parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const TreeNode* owner = parent.isValid() ? NodeOf(parent) : &root_;
  return static_cast<int>(owner->children.size());
}

int TreeModel::columnCount(const QModelIndex& /*parent*/) const { return 1; }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  TreeNode* node = NodeOf(index);
  if (node == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (procs_.text != nullptr)
        if (const char* text = procs_.text(node->handle(), client_)) return QString::fromUtf8(text);
      return QString();
    case Qt::ToolTipRole:
      if (procs_.helpText != nullptr)
        if (const char* text = procs_.helpText(node->handle(), client_))
          return QString::fromUtf8(text);
      return {};
    case Qt::DecorationRole:
      if (procs_.icon != nullptr)
        if (VerdIcon icon = procs_.icon(node->handle(), client_);
            icon != nullptr && IsLiveIcon(icon))
          return IconOf(icon);
      return {};
    case Qt::FontRole: {
      if (procs_.style == nullptr) return {};
      if ((procs_.style(node->handle(), client_) & kVXTreeStyleBold) == 0) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

bool TreeModel::hasChildren(const QModelIndex& parent) const {
  const TreeNode* owner = parent.isValid() ? NodeOf(parent) : &root_;
  // A node with children still to fetch counts as having some, so the view offers to expand it.
  return owner->pending || !owner->children.empty();
}

bool TreeModel::canFetchMore(const QModelIndex& parent) const {
  const TreeNode* node = NodeOf(parent);
  return node != nullptr && node->pending;
}

void TreeModel::fetchMore(const QModelIndex& parent) { FetchChildren(NodeOf(parent)); }

void TreeModel::FetchChildren(TreeNode* node) {
  if (node == nullptr || !node->pending) return;
  // Cleared before the owner is called: the nodes it inserts make views query the model again, and
  // a flag still set could start a second fetch.
  node->pending = false;
  if (procs_.fetchChildren != nullptr) procs_.fetchChildren(node->handle(), client_);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
  TreeNode* node = NodeOf(index);
  if (node == nullptr) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  // Without a canSelect procedure every node can be selected.
  if (procs_.canSelect == nullptr || procs_.canSelect(node->handle(), client_))
    flags |= Qt::ItemIsSelectable;
  // The owner decides every drop (TreeWidget asks it); rows may be dragged
  // and dropped on whenever it takes drops.
  if (AcceptsDrops()) flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  return flags;
}

Qt::DropActions TreeModel::supportedDragActions() const {
  // Copy is the only action offered, because Qt's views remove the dragged rows themselves after a
  // move.
  return AcceptsDrops() ? Qt::CopyAction : Qt::IgnoreAction;
}

Qt::DropActions TreeModel::supportedDropActions() const { return supportedDragActions(); }

}  // namespace verdant::tracker
