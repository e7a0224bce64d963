/*
 * Keeps three things in step: the node flags and pointers that say what is open and selected, Qt's
 * own state, and what the owner has been told. User actions arrive as Qt signals and events and go
 * on to the owner's procedures. Changes through the suite set quiet_ first, so Qt's echo of them
 * is not reported as the user's. A model reset discards Qt's indexes, so the state is held by node
 * and put back afterwards.
 */
#include "host/tracker/tree_widget.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/menu_ops.h"
#include "host/bars/menus/popup_menu.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"

namespace verdant::tracker {

namespace {

/// Restores a flag when the scope ends, also on an error.
class Quiet {
 public:
  // Guards nest because the old value comes back, not false: an inner one leaves the flag true
  // until the outer one ends.
  explicit Quiet(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Quiet() { flag_ = old_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

TreeWidget::TreeWidget() {
  // Set before the connections below, since Qt calls slots in the order they were connected: on a
  // reset the view drops its old state first, then AfterReset restores it.
  setModel(&model_);
  setHeaderHidden(true);
  setUniformRowHeights(true);  // rows are measured once, not one by one
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A long title keeps its end (a feed's unread count) in view.
  setTextElideMode(Qt::ElideMiddle);
  // Rows drag only where the owner takes drops (the model's flags).
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setDropIndicatorShown(true);
  setObjectName(QStringLiteral("trackerTree"));
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    TreeNode* node = TreeModel::NodeOf(index);
    if (node == nullptr) return;
    // The flag follows the view even when quiet, because ApplyExpansion reads it after a reset;
    // only the call to the owner is held back.
    node->expanded = true;
    if (!quiet_ && model_.procs().expanded != nullptr)
      model_.procs().expanded(node->handle(), true, model_.client());
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    TreeNode* node = TreeModel::NodeOf(index);
    if (node == nullptr) return;
    node->expanded = false;
    if (!quiet_ && model_.procs().expanded != nullptr)
      model_.procs().expanded(node->handle(), false, model_.client());
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    TreeNode* node = TreeModel::NodeOf(index);
    if (node != nullptr && model_.procs().open != nullptr)
      model_.procs().open(node->handle(), model_.client());
  });
  connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    // The nodes stay the owner's across a batch; only Qt's indexes go.
    quiet_ = true;
  });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { AfterReset(); });
}

// Members are destroyed before the QTreeView base, so the view lets go of model_ while it still
// exists.
TreeWidget::~TreeWidget() { setModel(nullptr); }

TreeWidget& TreeWidget::From(VXView view, const char* what) {
  auto* tree = dynamic_cast<TreeWidget*>(widgets::HostView::From(view, what).widget());
  if (tree == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not a tree view");
  return *tree;
}

void TreeWidget::ApplyExpansion(TreeNode& node) {
  for (auto& child : node.children) {
    // A closed node ends the descent, and one without children has nothing to open yet.
    if (!child->expanded || child->children.empty()) continue;
    setExpanded(model_.IndexOf(child.get()), true);
    ApplyExpansion(*child);
  }
}

void TreeWidget::AfterReset() {
  quiet_ = true;
  ApplyExpansion(model_.root());
  // Holds looks the pointer up without following it, so a node removed during the update is
  // dropped here unread.
  if (!model_.Holds(selected_)) selected_ = nullptr;
  if (selected_ != nullptr) {
    const QModelIndex at = model_.IndexOf(selected_);
    selectionModel()->select(at, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  }
  // Comes after the expansion, since opening branches moves the rows below them.
  if (scrollTo_ != nullptr && model_.Holds(scrollTo_)) scrollTo(model_.IndexOf(scrollTo_));
  scrollTo_ = nullptr;
  quiet_ = false;
}

void TreeWidget::Tell(TreeNode* node, bool selected) {
  if (node != nullptr && model_.procs().selectionChanged != nullptr)
    model_.procs().selectionChanged(node->handle(), selected, model_.client());
}

void TreeWidget::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  QTreeView::selectionChanged(selected, deselected);
  if (quiet_) return;
  // `selected` names only what was newly added, so when it is empty the whole selection is asked
  // before concluding that no node is selected.
  TreeNode* now =
      selected.indexes().isEmpty() ? nullptr : TreeModel::NodeOf(selected.indexes().first());
  if (now == nullptr && !selectionModel()->selectedIndexes().isEmpty())
    now = TreeModel::NodeOf(selectionModel()->selectedIndexes().first());
  TreeNode* before = Selected();
  if (now == before) return;
  // Stored before the owner is told, so a GetSelectedNode from within the procedure already
  // answers the new node.
  selected_ = now;
  Tell(before, false);
  Tell(now, true);
}

void TreeWidget::Select(TreeNode* node) {
  TreeNode* before = Selected();
  {
    // The selection calls below run selectionChanged, which must not report them. The scope closes
    // before the Tell calls, so the owner hears of the change once, with quiet_ back at its old
    // value.
    const Quiet quiet(quiet_);
    if (model_.IsUpdating()) {
      // Qt's indexes wait for the update's end, which selects the node
      // (the old selection may name removed rows until then).
    } else if (node == nullptr) {
      selectionModel()->clearSelection();
    } else {
      const QModelIndex at = model_.IndexOf(node);
      selectionModel()->select(at, QItemSelectionModel::ClearAndSelect);
      selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }
    selected_ = node;
  }
  if (before == node) return;
  Tell(before, false);
  Tell(node, true);
}

void TreeWidget::SetNodeExpanded(TreeNode* node, bool expanded) {
  if (node == nullptr) return;
  if (expanded && node->pending) model_.FetchChildren(node);
  // Written directly too, since Qt signals only a change of its own state and may send none.
  node->expanded = expanded;
  const Quiet quiet(quiet_);
  setExpanded(model_.IndexOf(node), expanded);
}

void TreeWidget::ScrollTo(TreeNode* node) {
  if (model_.IsUpdating()) {
    scrollTo_ = node;
  } else if (node != nullptr) {
    scrollTo(model_.IndexOf(node));
  }
}

void TreeWidget::keyPressEvent(QKeyEvent* event) {
  const VXTreeProcs& procs = model_.procs();
  void* client = model_.client();
  switch (event->key()) {
    case Qt::Key_Space:
      if (procs.key != nullptr && procs.key(kVXTreeKeySpace, client)) return event->accept();
      break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (procs.canDelete != nullptr && procs.deleteSelection != nullptr &&
          procs.canDelete(client)) {
        procs.deleteSelection(client);
        return event->accept();
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (Selected() != nullptr && procs.open != nullptr) {
        procs.open(Selected()->handle(), client);
        return event->accept();
      }
      break;
    default:
      // Other keys reach the owner as Qt key codes; one it does not take goes on to QTreeView.
      if (procs.key != nullptr && procs.key(event->key(), client)) return event->accept();
  }
  QTreeView::keyPressEvent(event);
}

void TreeWidget::contextMenuEvent(QContextMenuEvent* event) {
  TreeNode* node = TreeModel::NodeOf(indexAt(event->pos()));
  if (node == nullptr || model_.procs().contextMenu == nullptr) return;
  if (node != Selected()) Select(node);
  // Select calls the owner, which may have selected another node or removed this one; no menu is
  // shown then.
  if (Selected() != node) return;
  VerdMenu menu = model_.procs().contextMenu(node->handle(), model_.client());
  if (menu == nullptr) return;
  // Frees the menu on each way out from here, also when FromHandle raises or the menu has no
  // items.
  struct Released {
    VerdMenu menu;
    ~Released() { menu_ops::ReleaseMenu(menu); }
  } released{menu};
  HostMenu& shown = HostMenu::FromHandle(menu, "tracker context menu");
  if (shown.items().empty()) return;
  PopUpHostMenuAt(shown, event->globalPos().x(), event->globalPos().y());
}

TreeWidget::DropPlace TreeWidget::PlaceAt(const QPoint& point) const {
  DropPlace place;
  place.target = TreeModel::NodeOf(indexAt(point));
  // Relies on the indicator that the base class placed in dragMoveEvent. Over empty space the
  // target is null, which MayDrop refuses.
  switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
      place.position = kVXTreeDropBefore;
      break;
    case QAbstractItemView::BelowItem:
      place.position = kVXTreeDropAfter;
      break;
    case QAbstractItemView::OnItem:
      place.position = kVXTreeDropOnto;
      break;
    case QAbstractItemView::OnViewport:
      place.target = nullptr;
      break;
  }
  return place;
}

bool TreeWidget::MayDrop(const DropPlace& place) const {
  const VXTreeProcs& procs = model_.procs();
  // Order matters: AcceptsDrops shows that canDrop is set before it is called, and dropEvent
  // relies on the same test for drop.
  return place.target != nullptr && Selected() != nullptr && place.target != Selected() &&
         model_.AcceptsDrops() &&
         procs.canDrop(place.position, place.target->handle(), model_.client());
}

void TreeWidget::dragMoveEvent(QDragMoveEvent* event) {
  QTreeView::dragMoveEvent(event);  // places the drop indicator
  // Decided after the base class, so this verdict replaces its own. Drags from other sources are
  // refused.
  if (event->source() == this && MayDrop(PlaceAt(event->position().toPoint()))) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TreeWidget::dropEvent(QDropEvent* event) {
  const DropPlace place = PlaceAt(event->position().toPoint());
  const bool done = event->source() == this && MayDrop(place) &&
                    model_.procs().drop(place.position, place.target->handle(), model_.client());
  // Copy, never move: the view removes nothing; the owner rebuilt what moved.
  event->setDropAction(Qt::CopyAction);
  if (done)
    event->accept();
  else
    event->ignore();
  // The base dropEvent is not called, so the scrolling, drag state and indicator are cleared here,
  // whether or not the drop was taken.
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
}

}  // namespace verdant::tracker
