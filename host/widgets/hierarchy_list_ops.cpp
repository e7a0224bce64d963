// "ZDM Hierarchy List Suite" on ToolkitItem: the children of a two-level
// list's top-level entries.
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"

namespace verdant::widgets {

namespace {

/// A top-level entry of a two-level list.
FoundEntry Parent(ZDMEntry handle, const char* what) {
  const FoundEntry found = FindEntry(handle, what);
  if (found.item.kind() != ItemKind::kTree)
    RaiseError(kErrBadParameter, std::string(what) + ": not an entry of a two-level list");
  // This keeps the list at two levels: an entry that has a parent is a child itself, so
  // InsertChild cannot start a third level under it.
  if (found.entry.parent != nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": a child entry holds no children");
  return found;
}

// The operations that work on children or on the expanded state go through Parent, so they raise
// for a child entry or an entry of another kind of list. GetParent calls FindEntry directly
// because it has to accept child entries; for a top-level entry it passes a null parent to
// EntryHandle.
const ZDMHierarchyListSuite kHierarchyListSuite = {
    .size = sizeof(ZDMHierarchyListSuite),
    .InsertChild =
        [](ZDMEntry parent, std::int32_t index) {
          const FoundEntry found = Parent(parent, "InsertChild");
          // The index goes to the item as given; the handle returned is that of the entry the item
          // made.
          return EntryHandle(found.item.InsertChild(found.entry, index));
        },
    .RemoveChild =
        [](ZDMEntry parent, std::int32_t index) {
          const FoundEntry found = Parent(parent, "RemoveChild");
          found.item.RemoveChild(found.entry, index);
        },
    .NumberOfChildren =
        [](ZDMEntry parent) {
          return static_cast<std::int32_t>(
              Parent(parent, "NumberOfChildren").entry.children.size());
        },
    .IndexChild =
        [](ZDMEntry parent, std::int32_t index) {
          auto& children = Parent(parent, "IndexChild").entry.children;
          // An index out of range gives an empty handle and no error. With three children, 0 to 2
          // find an entry, while -1 and 3 give the empty handle.
          return index < 0 || index >= static_cast<std::int32_t>(children.size())
                     ? ZDMEntry{}
                     : EntryHandle(children[static_cast<std::size_t>(index)].get());
        },
    .GetParent =
        [](ZDMEntry entry) { return EntryHandle(FindEntry(entry, "GetParent").entry.parent); },
    .SetExpanded =
        [](ZDMEntry entry, bool expanded) {
          // Only a top-level entry can be expanded, so a child's handle is refused here before the
          // item sees it.
          const FoundEntry found = Parent(entry, "SetExpanded");
          found.item.SetExpanded(found.entry, expanded);
        },
    .IsExpanded =
        [](ZDMEntry entry) {
          const FoundEntry found = Parent(entry, "IsExpanded");
          return found.item.IsExpanded(found.entry);
        },
};

}  // namespace

// The table is a constant with static storage, so the reference stays good while the program runs.
const ZDMHierarchyListSuite& HierarchyListSuite() { return kHierarchyListSuite; }

}  // namespace verdant::widgets
