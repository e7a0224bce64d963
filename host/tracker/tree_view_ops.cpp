// "VX Tree View Suite" on TreeWidget.
#include "host/runtime/core/host_errors.h"
#include "host/tracker/tracker_suites.h"
#include "host/tracker/tree_widget.h"
#include "host/widgets/host_view.h"

namespace verdant::tracker {

namespace {

// A null handle comes back as null and an unknown one raises with `what` in the message, so the
// callers below are left to settle what null means for them: the root, nothing to do, or an error.
TreeNode* NodeIn(TreeWidget& tree, VXTreeNode node, const char* what) {
  return tree.model().Node(node, what);
}

// The lambdas capture nothing, so they convert to the plain function pointers of the record. State
// lives in the widget that TreeWidget::From finds behind the view; a view of another kind raises
// there.
const VXTreeViewSuite kTreeSuite = {
    .size = sizeof(VXTreeViewSuite),
    .Create =
        [](VXView parent, std::int32_t code) {
          widgets::HostView& container = widgets::HostView::From(parent, "Create tree");
          // Checked before anything is allocated, so a refused parent leaves no widget behind.
          if (!container.isContainer())
            RaiseError(kErrBadParameter, "Create tree: the parent is no container");
          auto* tree = new TreeWidget;
          auto* view = new widgets::HostView(tree, widgets::ViewKind::kStyleControl, code);
          container.Append(tree);
          return view->handle();
        },
    .SetProcs =
        [](VXView view, const VXTreeProcs* procs, void* client) {
          if (procs == nullptr || procs->size == 0)
            RaiseError(kErrBadParameter, "SetProcs: no record");
          TreeWidget::From(view, "SetProcs").model().SetProcs(*procs, client);
        },
    .BeginUpdate = [](VXView view) { TreeWidget::From(view, "BeginUpdate").model().BeginUpdate(); },
    .EndUpdate = [](VXView view) { TreeWidget::From(view, "EndUpdate").model().EndUpdate(); },
    .InsertNode =
        [](VXView view, std::int32_t position, VXTreeNode reference) {
          TreeWidget& tree = TreeWidget::From(view, "InsertNode");
          return tree.model().Insert(position, NodeIn(tree, reference, "InsertNode"))->handle();
        },
    .GetRelatedNode = [](VXView view, std::int32_t relation, VXTreeNode of) -> VXTreeNode {
      TreeWidget& tree = TreeWidget::From(view, "GetRelatedNode");
      TreeNode* node = NodeIn(tree, of, "GetRelatedNode");
      // A null handle stands for the root here. The root has no siblings and no parent, so those
      // relations answer null before `parent` is used.
      TreeNode* parent = node == nullptr ? &tree.model().root() : node->parent;
      switch (relation) {
        case kVXTreeFirstChild: {
          TreeNode* owner = node == nullptr ? &tree.model().root() : node;
          return owner->children.empty() ? nullptr : owner->children.front()->handle();
        }
        case kVXTreePreviousSibling:
          // Row 0 has nothing before it; without this test the index would be -1, a huge number
          // once cast to size_t.
          if (node == nullptr || node->row == 0) return nullptr;
          return parent->children[static_cast<std::size_t>(node->row - 1)]->handle();
        case kVXTreeNextSibling:
          // With three siblings the rows are 0 to 2: row 1 goes on to index 2, while row 2 gives 3
          // >= 3 and answers null.
          if (node == nullptr || static_cast<std::size_t>(node->row + 1) >= parent->children.size())
            return nullptr;
          return parent->children[static_cast<std::size_t>(node->row + 1)]->handle();
        case kVXTreeParent:
          // The root is not handed out: a top-level node answers null, the same null that means
          // the root when passed back in.
          if (node == nullptr || parent == &tree.model().root()) return nullptr;
          return parent->handle();
        default:
          RaiseError(kErrBadParameter, "GetRelatedNode: relation " + std::to_string(relation));
      }
    },
    .GetNextNode = [](VXView view, VXTreeNode of) -> VXTreeNode {
      TreeWidget& tree = TreeWidget::From(view, "GetNextNode");
      TreeNode* node = NodeIn(tree, of, "GetNextNode");
      // Null does not stand for the root here; a walk over the whole tree starts with the first
      // child that GetRelatedNode answers for null.
      if (node == nullptr) return nullptr;
      if (!node->children.empty()) return node->children.front()->handle();
      // A node without children is followed by the next sibling of its nearest ancestor that has
      // one, itself included. In A(B, C(D)), E the walk from D passes D (1 < 1 fails) and C (2 < 2
      // fails), then reaches A, whose next row 1 is below 2 and gives E. It must stop at the root,
      // which has no parent to read.
      for (TreeNode* up = node; up != nullptr && up != &tree.model().root(); up = up->parent) {
        const auto next = static_cast<std::size_t>(up->row + 1);
        if (next < up->parent->children.size()) return up->parent->children[next]->handle();
      }
      return nullptr;
    },
    .FindNode = [](VXView view, VXTreeNode start, VXTreeMatchProc match,
                   void* context) -> VXTreeNode {
      TreeWidget& tree = TreeWidget::From(view, "FindNode");
      TreeNode* from = NodeIn(tree, start, "FindNode");
      if (match == nullptr) return nullptr;
      std::vector<TreeNode*> stack;
      TreeNode& top = from == nullptr ? tree.model().root() : *from;
      // Pushed last to first, so the first child is popped first and nodes are tried from the top
      // of the tree down, parents before their children. The start node itself is not tried.
      for (auto it = top.children.rbegin(); it != top.children.rend(); ++it)
        stack.push_back(it->get());
      while (!stack.empty()) {
        TreeNode* node = stack.back();
        stack.pop_back();
        if (match(node->handle(), context)) return node->handle();
        // Only children that exist are searched; those of a pending node are not fetched for it.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
          stack.push_back(it->get());
      }
      return nullptr;
    },
    .RemoveNode =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "RemoveNode");
          tree.model().Remove(NodeIn(tree, node, "RemoveNode"));
        },
    .RemoveAllNodes =
        [](VXView view) { TreeWidget::From(view, "RemoveAllNodes").model().RemoveAll(); },
    .SetNodeData =
        [](VXView view, VXTreeNode node, void* data) {
          TreeWidget& tree = TreeWidget::From(view, "SetNodeData");
          TreeNode* found = NodeIn(tree, node, "SetNodeData");
          // Raises because there is no node to write to, while GetNodeData answers null for the
          // same handle.
          if (found == nullptr) RaiseError(kErrBadParameter, "SetNodeData: no node");
          found->data = data;
        },
    .GetNodeData = [](VXView view, VXTreeNode node) -> void* {
      TreeWidget& tree = TreeWidget::From(view, "GetNodeData");
      TreeNode* found = NodeIn(tree, node, "GetNodeData");
      return found == nullptr ? nullptr : found->data;
    },
    .SetExpanded =
        [](VXView view, VXTreeNode node, bool expanded) {
          TreeWidget& tree = TreeWidget::From(view, "SetExpanded");
          // Goes through the widget rather than setting the flag alone, since opening a pending
          // node must first fetch its children and the view has to follow.
          tree.SetNodeExpanded(NodeIn(tree, node, "SetExpanded"), expanded);
        },
    .IsExpanded =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "IsExpanded");
          TreeNode* found = NodeIn(tree, node, "IsExpanded");
          return found != nullptr && found->expanded;
        },
    .GetSelectedNode = [](VXView view) -> VXTreeNode {
      TreeNode* node = TreeWidget::From(view, "GetSelectedNode").Selected();
      return node == nullptr ? nullptr : node->handle();
    },
    .SetSelectedNode =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "SetSelectedNode");
          tree.Select(NodeIn(tree, node, "SetSelectedNode"));
        },
    .ScrollToNode =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "ScrollToNode");
          tree.ScrollTo(NodeIn(tree, node, "ScrollToNode"));
        },
    .RedrawNode =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "RedrawNode");
          tree.model().Redraw(NodeIn(tree, node, "RedrawNode"));
        },
    .RedrawAll = [](VXView view) { TreeWidget::From(view, "RedrawAll").model().RedrawAll(); },
    .NodeCount =
        [](VXView view) {
          return static_cast<std::int32_t>(TreeWidget::From(view, "NodeCount").model().NodeCount());
        },
    .SetChildrenPending =
        [](VXView view, VXTreeNode node, bool pending) {
          TreeWidget& tree = TreeWidget::From(view, "SetChildrenPending");
          TreeNode* found = NodeIn(tree, node, "SetChildrenPending");
          if (found == nullptr) RaiseError(kErrBadParameter, "SetChildrenPending: no node");
          // Only the flag changes here; the children are fetched later, for example when
          // SetExpanded opens the node.
          found->pending = pending;
        },
    .AreChildrenPending =
        [](VXView view, VXTreeNode node) {
          TreeWidget& tree = TreeWidget::From(view, "AreChildrenPending");
          TreeNode* found = NodeIn(tree, node, "AreChildrenPending");
          return found != nullptr && found->pending;
        },
};

}  // namespace

const VXTreeViewSuite& TreeViewSuite() { return kTreeSuite; }

}  // namespace verdant::tracker
