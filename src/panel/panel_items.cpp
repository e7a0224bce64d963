/*
 * Ties the plug-in's row objects to the host's rows: attaching makes the host row and stores the
 * object in it, and ItemOfRow reads it back. Selection and expansion live in the host, so an
 * object without a row reads as unselected and collapsed. Over a rebuild, expansion is carried in
 * maps the panel holds, written from lastExpanded and consulted whenever a row's expansion is set.
 */
#include "panel/panel_items.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "panel/annot_panel.h"
#include "panel/panel_text.h"

namespace vidadi {

namespace {

const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

/// A group's value as text, for the expansion kept over a rebuild.
std::string GroupText(const GroupKey& key) {
  // Number 3, state 7 and text "Ann" give "3:7:Ann"; without text the result is "3:7:".
  std::string text = std::to_string(key.number) + ":" +
                     std::to_string(static_cast<std::uint32_t>(key.state)) + ":";
  if (key.hasText) text += Utf8Of(key.text);
  return text;
}

/// Orders siblings: the rows of one thread together (comments first), then
/// by place on the page, or by time in the date order.
bool PlacedBefore(SortMode mode, const PlaceKey& a, const PlaceKey& b) {
  if (a.thread != b.thread) return a.thread < b.thread;
  return GoesBefore(mode, a, b);
}

}  // namespace

bool CVXPanelItem::Attach(std::int32_t relation, VerdListItem reference) {
  const VerdPanel list = panel_.panel();
  row_ = UI().InsertListItem(list, relation, reference);
  if (row_ == nullptr) return false;
  UI().SetItemObject(list, row_, this);
  return true;
}

bool CVXPanelItem::IsSelected() const {
  return row_ != nullptr && UI().GetItemFlag(panel_.panel(), row_, kVerdItemSelected);
}

bool CVXPanelItem::IsExpanded() const {
  return row_ != nullptr && UI().GetItemFlag(panel_.panel(), row_, kVerdItemExpanded);
}

void CVXPanelItem::SetSelected(bool selected) {
  if (row_ != nullptr) UI().SetItemFlag(panel_.panel(), row_, kVerdItemSelected, selected);
}

void CVXPanelItem::SetExpanded(bool expanded) {
  // The saved value must replace the argument before the comparison, which spares the host a
  // needless change and refresh.
  ApplySavedExpansion(expanded);
  if (row_ == nullptr || IsExpanded() == expanded) return;
  UI().SetItemFlag(panel_.panel(), row_, kVerdItemExpanded, expanded);
  UI().RefreshList(panel_.panel(), row_);
}

std::size_t CVXPanelItem::PlaceFor(SortMode mode, const PlaceKey& key) const {
  // Needs comments_ already sorted by the same mode. A row with an equal key goes after those
  // present: among places 1, 2, 2, 3 a new 2 gets index 3.
  const auto at =
      std::upper_bound(comments_.begin(), comments_.end(), key,
                       [mode](const PlaceKey& newer, const CVXPanelAnnotItem* existing) {
                         return PlacedBefore(mode, newer, existing->place());
                       });
  return static_cast<std::size_t>(at - comments_.begin());
}

CVXPanelAnnotItem::CVXPanelAnnotItem(CVXAnnotPanelHandler& panel, CPDAnnot& annot, bool isReply,
                                     const PlaceKey& place)
    : CVXPanelItem(panel, ItemKind::kComment), annot_(annot), isReply_(isReply), place_(place) {}

CVXPanelAnnotItem::~CVXPanelAnnotItem() = default;

void CVXPanelAnnotItem::SaveExpansion() {
  // Outside a rebuild nothing is kept. The key is the comment's address, so the entry serves only
  // while that object lives.
  if (panel().rebuildingList()) panel().savedExpansion()[&annot_] = lastExpanded != 0;
}

bool CVXPanelAnnotItem::ApplySavedExpansion(bool& expanded) {
  const auto& saved = panel().savedExpansion();
  const auto found = saved.find(&annot_);
  if (found == saved.end()) return false;
  expanded = found->second;
  return true;
}

void CVXPanelSortItem::SaveExpansion() {
  if (panel().rebuildingList()) panel().savedGroupExpansion()[GroupText(key_)] = lastExpanded != 0;
}

bool CVXPanelSortItem::ApplySavedExpansion(bool& expanded) {
  // GroupText does not include the sort mode, so after a change of mode an equal text could belong
  // to an unrelated group.
  if (!panel().resortingSameMode()) return false;
  const auto& saved = panel().savedGroupExpansion();
  const auto found = saved.find(GroupText(key_));
  if (found == saved.end()) return false;
  expanded = found->second;
  return true;
}

CVXPanelItem* ItemOfRow(VerdPanel panel, VerdListItem row) {
  if (row == nullptr) return nullptr;
  // Attach stored the object as a CVXPanelItem pointer, which this cast relies on.
  return static_cast<CVXPanelItem*>(UI().GetItemObject(panel, row));
}

}  // namespace vidadi
