/*
 * Builds a named layout as a child of a container view, and serves the sorting and row selection
 * of column lists. A new dialog goes through lookup, building, sizing and the caller's init
 * procedure, and only then into the view, so a failure on the way leaves the view without it. The
 * column list calls check their handle first. They know a row by the number stored in its first
 * column, not by its position, because sorting moves rows.
 */
#include "host/widgets/scriptlayout/embedded_dialogs.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/scriptlayout/layout_builder.h"
#include "host/widgets/scriptlayout/layout_registry.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

constexpr const char* kSortableProperty = "verdantSortable";
/// The least room an embedded dialog asks of its view; more scrolls.
constexpr int kLeastWidth = 240;
constexpr int kLeastHeight = 160;

QTreeWidget& ColumnList(ZDMItem handle, const char* what) {
  ToolkitItem& item = ToolkitItem::From(handle, what);
  auto* table = qobject_cast<QTreeWidget*>(item.widget());
  // Both the Qt class and the item's kind must fit, so another kind of item shown by a QTreeWidget
  // is refused too.
  if (table == nullptr || item.kind() != ItemKind::kColumnList)
    RaiseError(kErrBadParameter, std::string(what) + ": the item is no column list");
  return *table;
}

/// Heading clicks sort the list from the first one on.
void MakeSortable(QTreeWidget& table) {
  // The property marks a list already connected, so repeated calls add no second handler.
  if (table.property(kSortableProperty).toBool()) return;
  table.setProperty(kSortableProperty, true);
  QHeaderView* header = table.header();
  header->setSectionsClickable(true);
  QObject::connect(header, &QHeaderView::sectionClicked, &table, [&table](int section) {
    if (table.isSortingEnabled()) return;  // the view sorts by itself
    table.sortByColumn(section, Qt::AscendingOrder);
    table.setSortingEnabled(true);
  });
}

}  // namespace

ZDMDialog NewDialogInView(VXView parent, const char* name, ZDMDialogInitProc init, void* userData) {
  HostView& view = HostView::From(parent, "NewDialogInView");
  if (!view.isContainer()) RaiseError(kErrBadParameter, "NewDialogInView: the view holds no views");
  const layout::Element* text = name == nullptr ? nullptr : layout::FindLayout(name);
  if (text == nullptr)
    RaiseError(kErrBadParameter,
               std::string("NewDialogInView: no layout is called ") + (name ? name : "(none)"));
  std::unique_ptr<ToolkitDialog> dialog = layout::BuildLayoutDialog(*text, 0, view.widget());
  dialog->HearItems();
  // Without window flags the dialog lies inside the view. Qt hides a widget when its flags change,
  // hence the show() at the end.
  dialog->setWindowFlags(Qt::Widget);
  // In a pane taller than the layout the items stay at the top, as in a
  // page, instead of spreading out.
  if (auto* root = dialog->findChild<QWidget*>(QStringLiteral("root")))
    if (auto* box = qobject_cast<QBoxLayout*>(root->layout())) box->addStretch(1);
  const QSize wanted = dialog->size();
  // The constants are ceilings here: a layout of 200 by 300 asks for at least 200 by 160.
  dialog->setMinimumSize(std::min(wanted.width(), kLeastWidth),
                         std::min(wanted.height(), kLeastHeight));
  dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  dialog->userData = userData;
  if (init != nullptr) {
    // Runs while the smart pointer still owns the dialog, so a nonzero answer discards it and
    // becomes the error code.
    const std::int32_t answer = init(dialog->handle());  // the plug-in's procedures never throw
    if (answer != 0) RaiseError(answer, "NewDialogInView: its init procedure failed");
  }
  ToolkitDialog* kept = dialog.release();
  view.Append(kept);
  kept->show();
  return kept->handle();
}

void SetColumnListSortColumn(ZDMItem item, std::int32_t column) {
  QTreeWidget& table = ColumnList(item, "SetSortColumn");
  MakeSortable(table);
  // A column out of range, such as -1, turns sorting off; the rows keep the order they have.
  if (column < 0 || column >= table.columnCount()) {
    table.setSortingEnabled(false);
    table.header()->setSortIndicatorShown(false);
    return;
  }
  table.header()->setSortIndicatorShown(true);
  // The column is chosen before sorting is enabled, as enabling sorts at once by the heading's
  // current column.
  table.sortByColumn(column, Qt::AscendingOrder);
  table.setSortingEnabled(true);
}

std::int32_t GetColumnListSortColumn(ZDMItem item) {
  QTreeWidget& table = ColumnList(item, "GetSortColumn");
  return table.isSortingEnabled() ? table.sortColumn() : -1;
}

// Returns the number of selected rows even when it exceeds `capacity`: with 5 selected and room
// for 3, three are written and 5 comes back. A null `out` just counts.
std::int32_t GetColumnListSelectedRows(ZDMItem item, std::int32_t* out, std::int32_t capacity) {
  QTreeWidget& table = ColumnList(item, "GetSelectedRows");
  std::int32_t count = 0;
  for (int i = 0; i < table.topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = table.topLevelItem(i);
    if (!row->isSelected()) continue;
    if (out != nullptr && count < capacity) out[count] = row->data(0, Qt::UserRole).toInt();
    ++count;
  }
  return count;
}

void SelectColumnListRow(ZDMItem item, std::int32_t row) {
  QTreeWidget& table = ColumnList(item, "SelectRow");
  const QSignalBlocker quiet(&table);  // code's choice, not the user's
  table.clearSelection();
  for (int i = 0; i < table.topLevelItemCount(); ++i)
    if (QTreeWidgetItem* each = table.topLevelItem(i); each->data(0, Qt::UserRole).toInt() == row) {
      each->setSelected(true);
      table.setCurrentItem(each);
      table.scrollToItem(each);
      return;
    }
  RaiseError(kErrBadIndex, "SelectRow: no row " + std::to_string(row));
}

}  // namespace verdant::widgets
