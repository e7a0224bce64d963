// "QIT Item Suite" and "QIT VisualObject Suite": the same items seen as a
// tree of widgets.
#include <QBoxLayout>
#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <limits>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"

namespace verdant::widgets {

namespace {

ToolkitItem& Q(QITItem item, const char* what) { return ToolkitItem::From(item, what); }

// Lists only direct child widgets that carry an item; a plain widget in between hides the items
// below it. CountChildren and GetChild both take this list, so an index holds only until a child
// is added or moved away.
std::vector<ToolkitItem*> ChildrenOf(const QWidget* widget) {
  std::vector<ToolkitItem*> children;
  for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (ToolkitItem* item = ToolkitItem::Of(child)) children.push_back(item);
  return children;
}

// Works down the whole subtree, since each item holds its own link to a dialog. The dialog is
// asked for before LeaveDialog() so that ForgetItem still reaches it.
void LeaveDialogs(ToolkitItem& item) {
  if (ToolkitDialog* dialog = item.dialog()) dialog->ForgetItem(&item);
  item.LeaveDialog();
  for (ToolkitItem* child : ChildrenOf(item.widget())) LeaveDialogs(*child);
}

void JoinDialog(ToolkitItem& item, ToolkitDialog& dialog) {
  item.JoinDialog(&dialog);
  dialog.AddItem(&item);
  for (ToolkitItem* child : ChildrenOf(item.widget())) JoinDialog(*child, dialog);
}

// Searches depth first, the starting item included; when several items share a code, the first one
// met wins. Code 0 is no wildcard: it finds the first item whose code is 0.
ToolkitItem* FindByCode(ToolkitItem& item, std::int32_t code) {
  if (item.code() == code) return &item;
  for (ToolkitItem* child : ChildrenOf(item.widget()))
    if (ToolkitItem* found = FindByCode(*child, code)) return found;
  return nullptr;
}

void SetParent(QITItem item, QITItem parent) {
  ToolkitItem& moved = Q(item, "SetParent");
  ToolkitItem& into = Q(parent, "SetParent");
  // The walk starts at the target itself, so it refuses an item put into itself as well as one put
  // into its own descendant, which would make a loop of parents. It runs before anything is
  // changed.
  for (const QWidget* up = into.widget(); up != nullptr; up = up->parentWidget())
    if (up == moved.widget())
      RaiseError(kErrBadParameter, "SetParent: an item cannot go into itself");
  // Qt hides a widget when its parent changes, so the state is put back at the end. isHidden()
  // tells the item's own setting; isVisible() would also be false for a shown item in a window not
  // yet open.
  const bool shown = !moved.widget()->isHidden();
  LeaveDialogs(moved);
  moved.widget()->setParent(into.widget());
  // Dialogs of layout text place their items by boxes: the moved item joins
  // the new parent's box at its end.
  if (ToolkitDialog* dialog = into.dialog(); dialog != nullptr && dialog->hearsItems())
    if (auto* box = qobject_cast<QBoxLayout*>(into.widget()->layout())) {
      box->addWidget(moved.widget());
      JoinDialog(moved, *dialog);
    }
  moved.widget()->setVisible(shown);
}

const QITItemSuite kItemSuite = {
    .size = sizeof(QITItemSuite),
    .GetVisualObject =
        [](QITItem item) {
          // A visual object handle is the item handle under another type; SetVisible casts it
          // back.
          return reinterpret_cast<QITVisualObject>(Q(item, "GetVisualObject").qit());
        },
    .SetParent = &SetParent,
    .GetParent =
        [](QITItem item) {
          // Climbs past plain widgets, such as a scroll area's viewport, to the nearest one that
          // carries an item; at the top the answer is a null handle.
          for (QWidget* up = Q(item, "GetParent").widget()->parentWidget(); up != nullptr;
               up = up->parentWidget())
            if (ToolkitItem* found = ToolkitItem::Of(up)) return found->qit();
          return QITItem{};
        },
    .CountChildren =
        [](QITItem item) {
          return static_cast<std::int32_t>(ChildrenOf(Q(item, "CountChildren").widget()).size());
        },
    .GetChild =
        [](QITItem item, std::int32_t index) {
          const auto children = ChildrenOf(Q(item, "GetChild").widget());
          if (index < 0 || index >= static_cast<std::int32_t>(children.size()))
            RaiseError(kErrBadIndex, "GetChild: no child " + std::to_string(index));
          return children[static_cast<std::size_t>(index)]->qit();
        },
    .FindByCode =
        [](QITItem item, std::int32_t code) {
          ToolkitItem* found = FindByCode(Q(item, "FindByCode"), code);
          return found == nullptr ? QITItem{} : found->qit();
        },
    .MeasureTextHeight =
        [](QITItem item, const char16_t* text, std::int32_t width) {
          const QWidget* widget = Q(item, "MeasureTextHeight").widget();
          if (text == nullptr || width <= 0) return std::int32_t{0};
          // The tall room only bounds the wrapping; the result is the height of the lines the text
          // needs at `width`.
          const QRect room(0, 0, width, std::numeric_limits<std::int16_t>::max());
          return static_cast<std::int32_t>(
              QFontMetrics(widget->font())
                  .boundingRect(room, Qt::TextWordWrap, QString::fromUtf16(text))
                  .height());
        },
};

const QITVisualObjectSuite kVisualObjectSuite = {
    .size = sizeof(QITVisualObjectSuite),
    .SetVisible =
        [](QITVisualObject object, bool visible) {
          ToolkitItem::From(reinterpret_cast<QITItem>(object), "SetVisible")
              .widget()
              ->setVisible(visible);
        },
};

}  // namespace

const QITItemSuite& QITItemSuiteServed() { return kItemSuite; }
const QITVisualObjectSuite& VisualObjectSuite() { return kVisualObjectSuite; }

}  // namespace verdant::widgets
