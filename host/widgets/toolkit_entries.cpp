// The entry forms of ToolkitItem's list operations, which reach both levels
// of a two-level list: its rows are a QTreeWidget's top-level items and
// their children, found by the entries' places among their siblings.
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

QString ToQ(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QTreeWidget* TreeOf(QWidget* widget) { return qobject_cast<QTreeWidget*>(widget); }

// Finds an entry's row by climbing to its top-level entry and coming down again by place: the
// second child of the third entry is topLevelItem(2)->child(1). This holds only while rows and
// entries are kept in the same order. Null for a widget that is not a tree, which is how the
// methods below choose between the tree and the flat lists.
QTreeWidgetItem* RowOf(const ToolkitItem& item, const ListEntry& entry) {
  QTreeWidget* tree = TreeOf(item.widget());
  if (tree == nullptr) return nullptr;
  if (entry.parent == nullptr) return tree->topLevelItem(item.IndexOf(&entry));
  QTreeWidgetItem* parent = RowOf(item, *entry.parent);  // a deep list nests further
  return parent == nullptr ? nullptr : parent->child(item.IndexOf(&entry));
}

}  // namespace

std::vector<ListEntry*> ToolkitItem::SelectedEntries() const {
  std::vector<ListEntry*> selected;
  if (kind_ != ItemKind::kTree) {
    // In a flat list a row's index is also its entry's index.
    for (const std::int32_t index : SelectedIndexes())
      selected.push_back(entries_[static_cast<std::size_t>(index)].get());
    return selected;
  }
  // The lambda gets itself as an argument so that it can recurse. Parents come before their
  // children, so the result runs from top to bottom as the rows do.
  const auto walk = [&](const auto& self,
                        const std::vector<std::unique_ptr<ListEntry>>& level) -> void {
    for (const auto& entry : level) {
      if (const QTreeWidgetItem* row = RowOf(*this, *entry); row != nullptr && row->isSelected())
        selected.push_back(entry.get());
      self(self, entry->children);
    }
  };
  walk(walk, entries_);
  return selected;
}

bool ToolkitItem::IsEntrySelected(const ListEntry& entry) const {
  if (const QTreeWidgetItem* row = RowOf(*this, entry)) return row->isSelected();
  const std::int32_t index = IndexOf(&entry);
  // Outside a tree only top-level entries have a row, so a child or an entry not found reads as
  // unselected.
  if (index < 0 || entry.parent != nullptr) return false;
  if (const auto* list = qobject_cast<const QListWidget*>(widget_))
    return list->item(index) != nullptr && list->item(index)->isSelected();
  return CurrentIndex() == index;
}

ListEntry* ToolkitItem::CurrentEntry() const {
  if (kind_ != ItemKind::kTree) {
    const std::int32_t index = CurrentIndex();
    return index < 0 ? nullptr : entries_[static_cast<std::size_t>(index)].get();
  }
  // A tree's current entry is its first selected one from the top, not Qt's current item, which
  // can be a row that is not selected.
  const std::vector<ListEntry*> selected = SelectedEntries();
  return selected.empty() ? nullptr : selected.front();
}

void ToolkitItem::SelectEntry(ListEntry& entry, bool selected) {
  QTreeWidgetItem* row = RowOf(*this, entry);
  if (row == nullptr) {
    // An entry not found has index -1, which SelectIndex refuses with kErrBadIndex.
    SelectIndex(IndexOf(&entry), selected);
    return;
  }
  QTreeWidget* tree = TreeOf(widget_);
  // Without the blocker, setCurrentItem could reach KeyedMove and be reported as the user's own
  // change.
  const QSignalBlocker quiet(tree);
  row->setSelected(selected);
  if (selected) {
    // NoUpdate moves the current row and leaves the selection alone. The default would select this
    // row by itself and drop the others of a multiple selection.
    tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    tree->scrollToItem(row);
  }
}

void ToolkitItem::ShowEntryText(ListEntry& entry) {
  if (QTreeWidgetItem* row = RowOf(*this, entry)) {
    row->setText(0, ToQ(entry.text));
    row->setToolTip(0, ToQ(entry.text));  // a long line is read whole from its tip
  } else {
    SetEntryText(IndexOf(&entry));
  }
}

void ToolkitItem::MarkSeparator(ListEntry& entry) {
  QTreeWidgetItem* row = RowOf(*this, entry);
  if (row == nullptr) {
    SetEntrySeparator(IndexOf(&entry));
    return;
  }
  entry.separator = true;
  // Without flags the row can be neither selected nor used.
  row->setFlags(Qt::NoItemFlags);
}

void ToolkitItem::SetEntryIcon(ListEntry& entry, const QIcon& icon) {
  // An icon that lists no sizes gives an invalid size, and the widget's icon size then stays as it
  // is.
  const QSize size = icon.isNull() ? QSize() : icon.availableSizes().value(0);
  if (QTreeWidgetItem* row = RowOf(*this, entry)) {
    row->setIcon(0, icon);
    // The icon size belongs to the whole tree, so it only grows: 16x16 followed by an icon of
    // 32x24 gives 32x24, and a later 20x30 gives 32x30.
    if (size.isValid()) TreeOf(widget_)->setIconSize(size.expandedTo(TreeOf(widget_)->iconSize()));
    return;
  }
  const std::int32_t index = IndexOf(&entry);
  if (entry.parent != nullptr || index < 0) return;
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    combo->setItemIcon(index, icon);
    // A pop-up's pictures keep to its line of text: a tall one is drawn smaller.
    const int tallest = combo->fontMetrics().height() + 2;
    // With a font 16 pixels high the limit is 18: an icon of 48x48 is bounded to 48x18, then
    // widened if the size already set is larger in either direction.
    if (size.isValid())
      combo->setIconSize(
          size.boundedTo(QSize(size.width(), tallest)).expandedTo(combo->iconSize()));
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    list->item(index)->setIcon(icon);
    if (size.isValid()) list->setIconSize(size.expandedTo(list->iconSize()));
  }
}

namespace {

// The row's check mark as the user sees it, or none.
void ShowMark(QTreeWidgetItem* row, QListWidgetItem* item, bool checked) {
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  // A row shows no box until it is given a check state, so calling this even with false makes an
  // empty mark appear. With neither row nor item it does nothing.
  if (row != nullptr) {
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, state);
  } else if (item != nullptr) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(state);
  }
}

}  // namespace

// Marks appear only once something is ticked. Unticking A and B in a fresh list just notes them as
// markable; ticking C then turns marks on, gives A and B empty boxes and ticks C. An entry D that
// was given no state stays without a box.
void ToolkitItem::SetEntryChecked(ListEntry& entry, bool checked) {
  auto* list = qobject_cast<QListWidget*>(widget_);
  if (list == nullptr && TreeOf(widget_) == nullptr)
    RaiseError(kErrBadParameter, "SetChecked: only list boxes and two-level lists show marks");
  const auto rowOf = [&](const ListEntry& e) -> QListWidgetItem* {
    // Null for a tree, whose rows RowOf finds instead, and for a child, which has no row in a flat
    // list.
    if (list == nullptr || e.parent != nullptr) return nullptr;
    return list->item(IndexOf(&e));
  };
  const QSignalBlocker quiet(widget_);
  entry.markable = true;
  if (!showsChecks_ && !checked) return;  // an unmarked list stays without marks
  if (!showsChecks_) {
    // The first ticked entry: every entry given a state so far shows an empty mark.
    showsChecks_ = true;
    const auto walk = [&](const auto& self,
                          const std::vector<std::unique_ptr<ListEntry>>& level) -> void {
      for (const auto& e : level) {
        // The entry being set is passed over here, as the last line of the method gives it its
        // mark.
        if (e->markable && e.get() != &entry) ShowMark(RowOf(*this, *e), rowOf(*e), false);
        self(self, e->children);
      }
    };
    walk(walk, entries_);
  }
  ShowMark(RowOf(*this, entry), rowOf(entry), checked);
}

bool ToolkitItem::IsEntryChecked(const ListEntry& entry) const {
  if (const QTreeWidgetItem* row = RowOf(*this, entry))
    return row->checkState(0) == Qt::Checked;  // a row without a mark reads unchecked
  const auto* list = qobject_cast<const QListWidget*>(widget_);
  const std::int32_t index = IndexOf(&entry);
  if (list == nullptr || entry.parent != nullptr || index < 0) return false;
  const QListWidgetItem* item = list->item(index);
  return item != nullptr && item->checkState() == Qt::Checked;
}

ListEntry* ToolkitItem::InsertChild(ListEntry& parent, std::int32_t index) {
  if (kind_ != ItemKind::kTree)
    RaiseError(kErrBadParameter, "InsertChild: the item is not a two-level list");
  // Without deepTree_ the list stops at two levels, so only a top-level entry may be a parent.
  if (parent.parent != nullptr && !deepTree_)
    RaiseError(kErrBadParameter, "InsertChild: a child entry holds no children");
  const auto count = static_cast<std::int32_t>(parent.children.size());
  // An index out of range appends instead of raising, unlike RemoveChild.
  if (index < 0 || index > count) index = count;
  auto entry = std::make_unique<ListEntry>();
  entry->owner = this;
  entry->parent = &parent;
  ListEntry* made = entry.get();
  // The place is known at insertion. Siblings moved down keep an outdated hint, which IndexOf
  // checks before using it.
  made->placeHint = index;
  parent.children.insert(parent.children.begin() + index, std::move(entry));
  // The row goes in at the entry's own index, to keep both orders equal, and stays blank until
  // ShowEntryText fills it.
  if (QTreeWidgetItem* row = RowOf(*this, parent)) row->insertChild(index, new QTreeWidgetItem);
  return made;
}

void ToolkitItem::RemoveChild(ListEntry& parent, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(parent.children.size()))
    RaiseError(kErrBadIndex, "RemoveChild: no child " + std::to_string(index));
  if (QTreeWidgetItem* row = RowOf(*this, parent)) {
    const QSignalBlocker quiet(widget_);  // the row that becomes current is not the user's
    // takeChild hands the row over to the caller, so it has to be deleted here; the rows below it
    // go with it.
    delete row->takeChild(index);
  }
  // Frees the entry and all its descendants, so pointers to them stop being live.
  parent.children.erase(parent.children.begin() + index);
}

void ToolkitItem::SetExpanded(ListEntry& entry, bool expanded) {
  // Does nothing for a widget that is not a tree.
  if (QTreeWidgetItem* row = RowOf(*this, entry)) row->setExpanded(expanded);
}

bool ToolkitItem::IsExpanded(const ListEntry& entry) const {
  const QTreeWidgetItem* row = RowOf(*this, entry);
  return row != nullptr && row->isExpanded();
}

}  // namespace verdant::widgets
