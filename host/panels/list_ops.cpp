/*
 * Turns plug-ins' calls on opaque handles into work on PanelDock, its TreeListModel, panel_sites
 * and the toolbar's buttons. The functions run their body through GuardHostOp under the
 * operation's full name; inside it the panel handle is resolved first and the row is then checked
 * against that panel's model. No state is kept here: flags, row objects and client data live in
 * the dock and its model. A missing document or a row the panel no longer has ends in RaiseError
 * with kErrBadParameter.
 */
#include "host/panels/list_ops.h"

#include <QTreeView>

#include <algorithm>
#include <string>

#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/panels/panel_dock.h"
#include "host/panels/panel_sites.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::list_ops {

namespace {

constexpr const char* kPrefix = "VerdViewUserInterface.";

// Gives the name used in error texts: ShowPanel becomes VerdViewUserInterface.ShowPanel.
std::string What(const char* op) { return std::string(kPrefix) + op; }

// Looks the handle up among the docks now alive, so one kept past its panel's end raises an error
// instead of being dereferenced.
PanelDock& Dock(VerdPanel panel, const char* op) {
  return PanelDock::FromHandle(panel, What(op).c_str());
}

/// A row that must be given.
TreeNode& Row(PanelDock& dock, VerdListItem item, const char* op) {
  // NodeOf raises for a row that is gone but lets null through, so only null is left to refuse
  // here.
  TreeNode* node = dock.NodeOf(item, What(op).c_str());
  if (node == nullptr) RaiseError(kErrBadParameter, What(op) + ": no row");
  return *node;
}

void NeedDoc(VXDoc doc, const char* op) {
  if (doc == nullptr) RaiseError(kErrBadParameter, What(op) + ": no document");
}

}  // namespace

void RegisterPanel(const VerdPanelRecord* record) {
  GuardHostOp(What("RegisterPanel"), [&] {
    // The size must match this build's record exactly, and it is compared before any callback is
    // looked at, so a record of another layout is turned away unread. GetItemText is the one
    // callback that must be there.
    if (record == nullptr || record->size != sizeof(VerdPanelRecord) ||
        record->GetItemText == nullptr)
      RaiseError(kErrBadParameter, What("RegisterPanel") + ": not a panel record");
    panel_sites::RegisterType(*record);
  });
}

void UnregisterPanel(SXAtom name) {
  GuardHostOp(What("UnregisterPanel"), [&] { panel_sites::UnregisterType(name); });
}

void SetPanelClientData(VerdPanel panel, void* data) {
  GuardHostOp(What("SetPanelClientData"),
              [&] { Dock(panel, "SetPanelClientData").set_clientData(data); });
}

void* GetPanelClientData(VerdPanel panel) {
  return GuardHostOp(What("GetPanelClientData"),
                     [&] { return Dock(panel, "GetPanelClientData").clientData(); });
}

VXDoc DocOfPanel(VerdPanel panel) {
  return GuardHostOp(What("DocOfPanel"), [&] { return Dock(panel, "DocOfPanel").doc(); });
}

VerdPanel FindDocPanel(VXDoc doc, SXAtom name) {
  return GuardHostOp(What("FindDocPanel"), [&]() -> VerdPanel {
    NeedDoc(doc, "FindDocPanel");
    PanelDock* dock = panel_sites::PanelOf(doc, name, false);
    // A document without this panel answers null; only a null document is an error.
    return dock != nullptr ? dock->handle() : nullptr;
  });
}

void ShowPanel(VXDoc doc, SXAtom name) {
  GuardHostOp(What("ShowPanel"), [&] {
    NeedDoc(doc, "ShowPanel");
    panel_sites::Show(doc, name, true);
  });
}

void HidePanel(VXDoc doc, SXAtom name) {
  GuardHostOp(What("HidePanel"), [&] {
    NeedDoc(doc, "HidePanel");
    panel_sites::Show(doc, name, false);
  });
}

bool IsPanelShown(VXDoc doc, SXAtom name) {
  return GuardHostOp(What("IsPanelShown"), [&] {
    NeedDoc(doc, "IsPanelShown");
    return panel_sites::IsShown(doc, name);
  });
}

// Adds a row and returns its handle. For the two child relations a null reference goes on to the
// model as the parent; inserting before needs a real row, since its parent and position are used.
VerdListItem InsertListItem(VerdPanel panel, std::int32_t relation, VerdListItem reference) {
  return GuardHostOp(What("InsertListItem"), [&] {
    PanelDock& dock = Dock(panel, "InsertListItem");
    TreeNode* ref = dock.NodeOf(reference, What("InsertListItem").c_str());
    TreeListModel& model = dock.model();
    TreeNode* made = nullptr;
    switch (relation) {
      case kVerdInsertFirstChild:
        made = model.Insert(ref, 0);
        break;
      case kVerdInsertLastChild:
        // -1 asks for the place after the last child.
        made = model.Insert(ref, -1);
        break;
      case kVerdInsertBefore:
        if (ref == nullptr) RaiseError(kErrBadParameter, What("InsertListItem") + ": no row");
        // Taking the reference's own index puts the new row in its place: before the row at index
        // 2, the new one becomes 2 and the reference 3.
        made = model.Insert(ref->parent, ref->Row());
        break;
      default:
        RaiseError(kErrBadParameter, What("InsertListItem") + ": unknown relation");
    }
    return PanelDock::ItemOf(made);
  });
}

void RemoveListItem(VerdPanel panel, VerdListItem item) {
  GuardHostOp(What("RemoveListItem"), [&] {
    PanelDock& dock = Dock(panel, "RemoveListItem");
    // The hooks that the dock set on the model commit a row's open edit and tell the plug-in about
    // rows that go, so nothing more is done here.
    dock.model().Remove(dock.NodeOf(item, What("RemoveListItem").c_str()));
  });
}

void SetItemObject(VerdPanel panel, VerdListItem item, void* object) {
  GuardHostOp(What("SetItemObject"), [&] {
    PanelDock& dock = Dock(panel, "SetItemObject");
    // Only the pointer is stored; nothing here reads or frees what it points to.
    Row(dock, item, "SetItemObject").object = object;
  });
}

void* GetItemObject(VerdPanel panel, VerdListItem item) {
  return GuardHostOp(What("GetItemObject"), [&] {
    PanelDock& dock = Dock(panel, "GetItemObject");
    return Row(dock, item, "GetItemObject").object;
  });
}

VerdListItem GetRelatedItem(VerdPanel panel, std::int32_t relation, VerdListItem item) {
  return GuardHostOp(What("GetRelatedItem"), [&]() -> VerdListItem {
    PanelDock& dock = Dock(panel, "GetRelatedItem");
    TreeNode* node = dock.NodeOf(item, What("GetRelatedItem").c_str());
    TreeNode* root = dock.model().root();
    // Null stands for the root, so the first child of null is the first row of the top level.
    if (node == nullptr) node = root;
    switch (relation) {
      case kVerdRelatedFirstChild:
        return node->children.empty() ? nullptr : PanelDock::ItemOf(node->children.front().get());
      case kVerdRelatedParent:
        // The root is not a row that plug-ins get to see: a row of the top level answers null for
        // its parent.
        return node->parent == nullptr || node->parent == root ? nullptr
                                                               : PanelDock::ItemOf(node->parent);
      case kVerdRelatedPreviousSibling:
      case kVerdRelatedNextSibling: {
        // Only the root has no parent, and it has no siblings either.
        if (node->parent == nullptr) return nullptr;
        const int row = node->Row() + (relation == kVerdRelatedNextSibling ? 1 : -1);
        const auto& siblings = node->parent->children;
        // With three siblings, the next of row 2 would be 3 and the previous of row 0 would be -1;
        // both answer null.
        if (row < 0 || row >= static_cast<int>(siblings.size())) return nullptr;
        return PanelDock::ItemOf(siblings[row].get());
      }
      default:
        RaiseError(kErrBadParameter, What("GetRelatedItem") + ": unknown relation");
    }
  });
}

bool GetItemFlag(VerdPanel panel, VerdListItem item, std::int32_t flag) {
  return GuardHostOp(What("GetItemFlag"), [&] {
    PanelDock& dock = Dock(panel, "GetItemFlag");
    const TreeNode& node = Row(dock, item, "GetItemFlag");
    // An unknown flag reads as false here, whereas SetItemFlag raises an error for it.
    return flag == kVerdItemSelected ? node.selected : flag == kVerdItemExpanded && node.expanded;
  });
}

void SetItemFlag(VerdPanel panel, VerdListItem item, std::int32_t flag, bool value) {
  GuardHostOp(What("SetItemFlag"), [&] {
    PanelDock& dock = Dock(panel, "SetItemFlag");
    // Needed because PanelDock::SetFlag takes whatever is not kVerdItemSelected as the expanded
    // flag.
    if (flag != kVerdItemSelected && flag != kVerdItemExpanded)
      RaiseError(kErrBadParameter, What("SetItemFlag") + ": unknown flag");
    dock.SetFlag(&Row(dock, item, "SetItemFlag"), flag, value);
  });
}

std::int32_t GetItemDepth(VerdPanel panel, VerdListItem item) {
  return GuardHostOp(What("GetItemDepth"), [&] {
    PanelDock& dock = Dock(panel, "GetItemDepth");
    return static_cast<std::int32_t>(Row(dock, item, "GetItemDepth").Depth());
  });
}

void WalkListItems(VerdPanel panel, VerdListItem item, VerdListWalkProc walk, void* clientData) {
  GuardHostOp(What("WalkListItems"), [&] {
    PanelDock& dock = Dock(panel, "WalkListItems");
    if (walk == nullptr) RaiseError(kErrBadParameter, What("WalkListItems") + ": no procedure");
    // A null item walks the whole list. The procedure's answer is handed to the model's walk as it
    // comes.
    dock.model().Walk(dock.NodeOf(item, What("WalkListItems").c_str()), [&](TreeNode* node) {
      return walk(panel, PanelDock::ItemOf(node), clientData);
    });
  });
}

VerdListItem NextListItem(VerdPanel panel, VerdListItem item) {
  return GuardHostOp(What("NextListItem"), [&]() -> VerdListItem {
    PanelDock& dock = Dock(panel, "NextListItem");
    TreeNode* next = dock.model().Next(&Row(dock, item, "NextListItem"));
    // Null when the model has no further row, which lets a caller loop until null.
    return next != nullptr ? PanelDock::ItemOf(next) : nullptr;
  });
}

VerdListItem PreviousListItem(VerdPanel panel, VerdListItem item) {
  return GuardHostOp(What("PreviousListItem"), [&]() -> VerdListItem {
    PanelDock& dock = Dock(panel, "PreviousListItem");
    TreeNode* previous = dock.model().Previous(&Row(dock, item, "PreviousListItem"));
    return previous != nullptr ? PanelDock::ItemOf(previous) : nullptr;
  });
}

// Returns how many rows are selected, not how many were written, so a caller can ask with a null
// buffer first. With 5 selected and room for 3, it writes 3 handles and returns 5.
std::int32_t GetSelectedListItems(VerdPanel panel, VerdListItem* out, std::int32_t capacity) {
  return GuardHostOp(What("GetSelectedListItems"), [&] {
    PanelDock& dock = Dock(panel, "GetSelectedListItems");
    const std::vector<TreeNode*> selected = dock.model().Selected();
    // A negative capacity counts as 0; cast as it is, it would turn into a huge unsigned number
    // and the loop would run past the buffer.
    const std::size_t room = out != nullptr ? static_cast<std::size_t>(std::max(capacity, 0)) : 0;
    for (std::size_t i = 0; i < selected.size() && i < room; ++i)
      out[i] = PanelDock::ItemOf(selected[i]);
    return static_cast<std::int32_t>(selected.size());
  });
}

void RefreshList(VerdPanel panel, VerdListItem item) {
  GuardHostOp(What("RefreshList"), [&] {
    PanelDock& dock = Dock(panel, "RefreshList");
    dock.model().Changed(dock.NodeOf(item, What("RefreshList").c_str()));
    dock.list()->viewport()->update();
    // Buttons may show or enable themselves by what the rows hold, so changed rows ask for a
    // toolbar refresh too.
    dock.RefreshToolbarSoon();
  });
}

// Must be followed by EndListUpdate. While the model is resetting, flags set on rows are stored in
// the nodes but not passed to the view.
void BeginListUpdate(VerdPanel panel) {
  GuardHostOp(What("BeginListUpdate"),
              [&] { Dock(panel, "BeginListUpdate").model().BeginUpdate(); });
}

void EndListUpdate(VerdPanel panel) {
  GuardHostOp(What("EndListUpdate"), [&] {
    PanelDock& dock = Dock(panel, "EndListUpdate");
    // Goes through the dock, not straight to the model, because the dock also puts expansion and
    // selection back into the view when the update is over.
    dock.EndUpdate();
    dock.RefreshToolbarSoon();
  });
}

void RevealItem(VerdPanel panel, VerdListItem item) {
  GuardHostOp(What("RevealItem"), [&] {
    PanelDock& dock = Dock(panel, "RevealItem");
    dock.Reveal(&Row(dock, item, "RevealItem"));
  });
}

// Quietly does nothing when the panel's record lacks the edit callbacks or gives no text for the
// row.
void EditListItem(VerdPanel panel, VerdListItem item) {
  GuardHostOp(What("EditListItem"), [&] {
    PanelDock& dock = Dock(panel, "EditListItem");
    dock.BeginEdit(&Row(dock, item, "EditListItem"));
  });
}

void AttachToolButtonMenu(VerdToolButton button, VerdMenu menu) {
  GuardHostOp(What("AttachToolButtonMenu"), [&] {
    PluginToolButton& shown =
        ToolbarRegistry::Instance().ButtonOf(button, What("AttachToolButtonMenu").c_str());
    // Resolved before the button is touched, so that a bad menu handle leaves its present menu in
    // place.
    HostMenu* held =
        menu != nullptr ? &HostMenu::FromHandle(menu, "AttachToolButtonMenu") : nullptr;
    // The new menu is retained before the old one is released: if both are the same menu,
    // releasing first could drop its last reference.
    if (held != nullptr) held->Retain();
    if (shown.releaseDropMenu) shown.releaseDropMenu();
    shown.dropMenu = menu;
    // The button holds the menu until another replaces it or the button goes.
    shown.releaseDropMenu = held != nullptr ? std::function<void()>([held] { held->Release(); })
                                            : std::function<void()>();
  });
}

// Acts on the text in the open row editor. False when no editor is open or the command does not
// apply at the moment.
bool PerformListEditCommand(VerdPanel panel, std::int32_t command) {
  bool done = false;
  GuardHostOp(What("PerformListEditCommand"),
              [&] { done = Dock(panel, "PerformListEditCommand").Edit(command); });
  return done;
}

bool CanPerformListEditCommand(VerdPanel panel, std::int32_t command) {
  bool can = false;
  GuardHostOp(What("CanPerformListEditCommand"),
              [&] { can = Dock(panel, "CanPerformListEditCommand").CanEdit(command); });
  return can;
}

void SetMenuWillShowProc(VerdMenu menu, void (*proc)(VerdMenu, void*), void* clientData) {
  GuardHostOp(What("SetMenuWillShowProc"), [&] {
    // The returned menu is not needed; the call resolves the handle under this operation's name
    // before a procedure is tied to it.
    HostMenu::FromHandle(menu, "SetMenuWillShowProc");
    SetMenuWillShow(menu, proc, clientData);
  });
}

}  // namespace verdant::list_ops
