#include "ui/toolkit/zdm_item_text.h"

#include <algorithm>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

std::u16string UnitsOf(SXText text) {
  if (text == nullptr) return {};
  const char16_t* units = gHost.sxExtra->TextUnicode(text);
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

constexpr std::int32_t kMultipleSelection = 1;  // item style bit 0
constexpr std::int16_t kNoneBelow = 32000;      // beyond any item

}  // namespace

void SetItemTextFromHostText(const IZDMItem& item, SXText text) { item.SetText(UnitsOf(text)); }

void SetEntryTextFromHostText(const IZDMEntry& entry, SXText text) { entry.SetText(UnitsOf(text)); }

void GetItemTextInto(const IZDMItem& item, SXText text) {
  const std::u16string units = item.GetText();
  gHost.sxExtra->SetTextFromSizedUnicode(text, units.data(), units.size() * sizeof(char16_t),
                                         kUnicodeUTF16Native);
}

CHostText NewHostTextFromItemText(const IZDMItem& item) {
  CHostText text;
  GetItemTextInto(item, text.get());
  return text;
}

ZDMListKind GetZDMListKind(const IZDMItem& item) {
  const std::string type = item.GetTypeName();
  // A two-level list selects as a list box does.
  if (type == kZDMListBoxType || type == kZDMHierarchyListType) return ZDMListKind::kListBox;
  if (type == kZDMTextEditPopupType) return ZDMListKind::kTextEditPopup;
  return ZDMListKind::kPopup;
}

bool SelectZDMEntry(const IZDMEntry& entry, bool select) {
  if (!select) return entry.Select(false);
  const IZDMList list = entry.GetList();
  if ((list.GetItem().GetStyle() & kMultipleSelection) == 0) {
    for (std::int32_t n = list.NumberOfSelectedEntries(); n > 0; --n)
      list.IndexSelectedEntry(0).Select(false);
  }
  return entry.Select(true);
}

IZDMEntry GetCurrentZDMEntry(const IZDMItem& item) {
  const IZDMList list = item.GetList();
  if (GetZDMListKind(item) == ZDMListKind::kListBox) return list.IndexSelectedEntry(0);
  return list.GetActiveEntry();
}

bool SelectZDMListEntry(const IZDMItem& item, std::int32_t index) {
  const IZDMEntry entry = item.GetList().IndexEntry(index);
  if (!entry) return false;
  if (GetZDMListKind(item) == ZDMListKind::kListBox) return SelectZDMEntry(entry, true);
  return entry.Activate(true);
}

bool FindZDMListEntryByText(const IZDMItem& item, const std::u16string& text, std::int32_t* index) {
  const IZDMList list = item.GetList();
  const std::int32_t count = list.NumberOfEntries();
  for (std::int32_t i = 0; i < count; ++i) {
    if (list.IndexEntry(i).GetText() != text) continue;
    if (index != nullptr) *index = i;
    return SelectZDMListEntry(item, i);
  }
  if (index != nullptr) *index = count;
  return false;
}

IZDMEntry AddZDMListEntry(const IZDMItem& item, const std::u16string& text, bool select) {
  const IZDMEntry entry = item.GetList().InsertEntry(-1);
  entry.SetText(text);
  if (select) {
    if (GetZDMListKind(item) == ZDMListKind::kListBox) {
      SelectZDMEntry(entry, true);
    } else {
      entry.Activate(true);
    }
  }
  return entry;
}

void AppendZDMSeparatorEntry(const IZDMItem& item) {
  item.GetList().InsertEntry(-1).SetSeparator();
}

void SetZDMEntryIcon(const IZDMEntry& entry, VerdIcon icon) {
  if (const ZDMIconSuite* suite = GetZDMIconSuite(); suite != nullptr && entry)
    suite->SetEntryIcon(entry.handle(), icon);
}

void SetZDMEntryLine(const IZDMEntry& entry, double width, const std::vector<double>& dashes) {
  if (const ZDMIconSuite* suite = GetZDMIconSuite(); suite != nullptr && entry)
    suite->SetEntryLine(entry.handle(), width, dashes.data(),
                        static_cast<std::int32_t>(dashes.size()));
}

void ClearZDMListItem(const IZDMItem& item) {
  const IZDMList list = item.GetList();
  for (std::int32_t n = list.NumberOfEntries(); n > 0; --n) list.RemoveEntry(0);
}

void FitZDMItemHeightToText(const IZDMItem& item, const std::u16string& text) {
  if (!item) return;
  ZDMRect bounds = item.GetBoundsRect();
  std::int32_t height = 0;
  const QITItemSuite* qit = GetQITItemSuite();
  if (!text.empty() && qit != nullptr)
    height = qit->MeasureTextHeight(item.GetQITItem(), text.c_str(), bounds.right - bounds.left);
  if (height == bounds.bottom - bounds.top) return;
  bounds.bottom = static_cast<std::int16_t>(bounds.top + height);
  item.SetBoundsRect(bounds);
}

void LayoutZDMItemText(const IZDMItem& item, const std::u16string& text, bool allowShrink,
                       bool growDialog) {
  if (!item) return;
  const IZDMDialog dialog = item.GetDialog();
  const ZDMRect old = item.GetBoundsRect();
  // The other items that may move: numbered, not groups, not this one.
  std::vector<IZDMItem> others;
  for (IZDMItem other = dialog.GetItem(-1); other; other = dialog.GetNextItem(other))
    if (other.GetID() > 0 && other.GetID() != item.GetID() &&
        other.GetTypeName() != kZDMItemGroupType)
      others.push_back(other);
  std::int32_t delta = 0;
  if (text.empty()) {
    item.Hide();
    std::int16_t nearest = kNoneBelow;
    for (const IZDMItem& other : others) {
      const std::int16_t top = other.GetBoundsRect().top;
      if (top > old.bottom && top < nearest) nearest = top;
    }
    delta = old.top - (nearest == kNoneBelow ? old.bottom : nearest);
  } else {
    item.Show();
    FitZDMItemHeightToText(item, text);
    delta = item.GetBoundsRect().bottom - old.bottom;
  }
  if (delta != 0 && (delta > 0 || allowShrink)) {
    if (growDialog && dialog) {
      ZDMRect frame = dialog.GetBoundsRect();
      frame.bottom = static_cast<std::int16_t>(frame.bottom + delta);
      dialog.SetBoundsRect(frame);
    }
    for (const IZDMItem& other : others) {
      ZDMRect bounds = other.GetBoundsRect();
      const auto shift = [&](std::int16_t& edge) {
        if (edge >= old.bottom && edge != kZDMFixedEdge)
          edge = static_cast<std::int16_t>(edge + delta);
      };
      shift(bounds.bottom);
      shift(bounds.top);
      other.SetBoundsRect(bounds);
    }
  }
  item.SetText(text);
}

}  // namespace vidadi
