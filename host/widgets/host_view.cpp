/*
 * Ties toolkit widgets to the view handles plug-ins hold, and arranges the widgets inside
 * container views. A handle is the HostView's own address, so a registry of live views is
 * consulted before one is used, and a property on the widget leads back to its view. Make creates
 * a widget and its view and passes the widget to Append, which maintains the ordered child list
 * that Relayout places from. WrapToWidth narrows tables by setting a temporary column count over
 * the requested one and laying out again.
 */
#include "host/widgets/host_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "host/runtime/core/host_errors.h"

namespace verdant::widgets {

namespace {

constexpr const char* kViewProperty = "verdantHostView";

// The constructor adds a view and the destructor removes it. Pointers are only compared here, so
// an old address can be looked up without being read.
std::unordered_set<const HostView*>& LiveViews() {
  static std::unordered_set<const HostView*> live;
  return live;
}

/// A four-character code as its characters, a small number as its digits.
QString CodeName(std::int32_t code) {
  if (code == 0) return {};
  QByteArray bytes;
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.append(static_cast<char>((code >> shift) & 0xFF));
  // Code 0x73696465 gives "side". Code 5 has the bytes 0, 0, 0, 5, which are not printable, so it
  // gives "5".
  const bool printable =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  return printable ? QString::fromLatin1(bytes) : QString::number(code);
}

}  // namespace

HostView::HostView(QWidget* widget, ViewKind kind, std::int32_t code)
    : QObject(widget), widget_(widget), kind_(kind), code_(code) {
  LiveViews().insert(this);
  widget_->setProperty(kViewProperty, QVariant::fromValue(static_cast<void*>(this)));
  // A layout made with the widget as its parent installs itself there. Kinds that get none here,
  // such as scroll views, are passed over by Relayout.
  if (kind_ == ViewKind::kRow) new QHBoxLayout(widget_);
  if (kind_ == ViewKind::kFlip) new QVBoxLayout(widget_);
  if (kind_ == ViewKind::kTable) new QGridLayout(widget_);
  if (QLayout* layout = widget_->layout()) layout->setContentsMargins(0, 0, 0, 0);
}

HostView::~HostView() {
  // The view leaves the registry before its procedures run, so the handle they receive identifies
  // the view but is already refused by From.
  LiveViews().erase(this);
  // Copies: a procedure may remove itself.
  const std::vector<EventProc> procs = eventProcs_;
  for (const EventProc& entry : procs)
    if (entry.eventClass == kVXViewGoes) entry.proc(handle(), kVXViewGoes, entry.data);
}

// The registry lookup comes before any access through the pointer, so a null handle or one of a
// destroyed view raises instead of reading freed memory.
HostView& HostView::From(VXView view, const char* what) {
  auto* found = reinterpret_cast<HostView*>(view);
  if (found == nullptr || !LiveViews().contains(found))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live view");
  return *found;
}

HostView* HostView::Of(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  auto* view = static_cast<HostView*>(widget->property(kViewProperty).value<void*>());
  // The property holds a bare pointer that is not cleared when a view goes, hence the check
  // against the registry.
  return view != nullptr && LiveViews().contains(view) ? view : nullptr;
}

bool HostView::isContainer() const {
  return kind_ == ViewKind::kRow || kind_ == ViewKind::kTable || kind_ == ViewKind::kFlip ||
         kind_ == ViewKind::kScroll;
}

HostView* HostView::OwnerOf(const QWidget* child) {
  const QWidget* parent = child->parentWidget();
  if (HostView* owner = Of(parent)) return owner;
  // A scroll view's content sits in the area's opening, not in the area.
  const auto* area =
      parent == nullptr ? nullptr : qobject_cast<QScrollArea*>(parent->parentWidget());
  // The comparison with area->widget() admits only the content itself, not some other widget lying
  // in the opening.
  return area != nullptr && area->widget() == child ? Of(area) : nullptr;
}

HostView& HostView::Make(VXView parent, ViewKind kind, std::int32_t code, const char* what) {
  HostView& container = From(parent, what);
  if (!container.isContainer())
    RaiseError(kErrBadParameter, std::string(what) + ": the parent is no container");
  QWidget* widget = nullptr;
  switch (kind) {
    case ViewKind::kRow:
    case ViewKind::kTable:
    case ViewKind::kFlip:
      widget = new QWidget;
      break;
    case ViewKind::kStaticText:
      widget = new QLabel;
      break;
    case ViewKind::kPropertyButton: {
      auto* button = new QToolButton;
      button->setCheckable(true);
      button->setAutoRaise(true);
      widget = button;
      break;
    }
    case ViewKind::kPushButton:
      widget = new QPushButton;
      break;
    case ViewKind::kTextField:
      widget = new QLineEdit;
      break;
    case ViewKind::kComboBox: {
      auto* combo = new QComboBox;
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);  // entries are the plug-in's to add
      widget = combo;
      break;
    }
    case ViewKind::kScroll: {
      auto* area = new QScrollArea;
      area->setWidgetResizable(true);  // as wide as the opening unless the content needs more
      area->setFrameShape(QFrame::NoFrame);
      widget = area;
      break;
    }
    case ViewKind::kStyleControl:  // made by the style suites, never here
      RaiseError(kErrBadParameter, std::string(what) + ": not a kind this suite makes");
  }
  // The view is a QObject child of the widget, which deletes it; nothing else has to own it.
  auto* view = new HostView(widget, kind, code);
  widget->setObjectName(CodeName(code));  // tests and style sheets find views so
  container.Append(widget);
  return *view;
}

void HostView::Append(QWidget* child) {
  if (!isContainer()) RaiseError(kErrBadParameter, "AddChild: not a container");
  // The walk starts at this view's own widget and goes up to the window, so it refuses both the
  // view itself and anything that encloses it.
  for (const QWidget* up = widget_; up != nullptr; up = up->parentWidget())
    if (up == child) RaiseError(kErrBadParameter, "AddChild: a view cannot go into itself");
  auto* area = qobject_cast<QScrollArea*>(widget_);
  if (kind_ == ViewKind::kScroll && area->widget() != nullptr && area->widget() != child)
    RaiseError(kErrBadParameter, "AddChild: the scroll view shows another view already");
  // Read before the move, because changing the parent hides a widget. A new widget also counts as
  // hidden, so only one that already had a parent is taken as hidden on purpose and stays so.
  const bool hidden = child->isHidden() && child->parentWidget() != nullptr;
  if (HostView* old = OwnerOf(child); old != nullptr && old != this) {
    std::erase(old->children_, child);
    if (auto* from = qobject_cast<QScrollArea*>(old->widget_); from != nullptr)
      from->takeWidget();  // else the old area would go on sizing it
  }
  // Appending a child this view already holds moves it to the end instead of listing it twice.
  std::erase(children_, child);
  children_.push_back(child);
  if (area != nullptr) {
    // The opening is sized by its window: content shorter than it stays at
    // the top rather than spreading its rows over the height.
    if (QLayout* inside = child->layout()) inside->setAlignment(Qt::AlignTop);
    area->setWidget(child);
  } else
    child->setParent(widget_);
  // With this view as context, the connection ends when the view does. A child that has since
  // moved elsewhere is no longer in the list, and erasing it then changes nothing.
  connect(child, &QObject::destroyed, this, [this, child] { std::erase(children_, child); });
  Relayout();
  child->setVisible(!hidden);
}

void HostView::SetColumnCount(std::int32_t columns) {
  if (kind_ != ViewKind::kTable)
    RaiseError(kErrBadParameter, "SetColumnCount: not a table container");
  if (columns < 1)
    RaiseError(kErrBadParameter, "SetColumnCount: " + std::to_string(columns) + " columns");
  columns_ = columns;
  // A newly requested count replaces any earlier fit; the next WrapToWidth starts from it.
  wrapped_ = 0;
  Relayout();
}

// A fitted count goes before the requested one, and without either all children share one row. The
// minimum of 1 keeps Relayout from dividing by zero in an empty table.
std::int32_t HostView::ShownColumns() const {
  if (wrapped_ > 0) return wrapped_;
  return columns_ > 0 ? columns_
                      : std::max<std::int32_t>(1, static_cast<std::int32_t>(children_.size()));
}

// Lists an outer table before the tables inside it. A hidden container is skipped with everything
// in it, since it takes no part in the width.
void HostView::CollectTables(std::vector<HostView*>& tables) {
  if (kind_ == ViewKind::kTable) tables.push_back(this);
  for (QWidget* child : children_)
    if (HostView* inner = Of(child); inner != nullptr && inner->isContainer() && !child->isHidden())
      inner->CollectTables(tables);
}

void HostView::WrapToWidth(int width) {
  std::vector<HostView*> tables;
  CollectTables(tables);
  // Sizes are asked at once, before the layouts' own requests arrive.
  const auto relayout = [this](HostView& table) {
    table.Relayout();
    for (QWidget* up = table.widget_; up != nullptr; up = up->parentWidget()) {
      if (up->layout() != nullptr) up->layout()->invalidate();
      up->updateGeometry();
      if (up == widget_) break;
    }
  };
  // Earlier wraps are undone first, so the result depends on the width asked now and not on the
  // fits before it.
  for (HostView* table : tables) {
    if (table->wrapped_ == 0) continue;
    table->wrapped_ = 0;
    relayout(*table);
  }
  // Each pass takes at least one column from one table, so the loop ends either when the content
  // fits or when no table has more than one column. Among equally wide tables the first one
  // collected wraps.
  while (widget_->sizeHint().width() > width) {
    HostView* widest = nullptr;
    for (HostView* table : tables)
      if (table->ShownColumns() > 1 &&
          (widest == nullptr || table->ShownColumns() > widest->ShownColumns()))
        widest = table;
    if (widest == nullptr) return;  // one column everywhere: nothing narrower to offer
    const auto count = static_cast<std::int32_t>(widest->children_.size());
    const std::int32_t columns = widest->ShownColumns();
    // Adds one row to those now used, then takes the fewest columns that hold the children. Seven
    // children in 7 columns go to 2 rows of 4, then to 3 rows of 3.
    const std::int32_t rows = (count + columns - 1) / columns + 1;
    // The upper bound ensures progress: 20 children in 4 columns would need 4 again for 6 rows, so
    // the clamp makes it 3. The lower bound covers an empty table, where the division gives 0.
    widest->wrapped_ = std::clamp<std::int32_t>((count + rows - 1) / rows, 1, columns - 1);
    relayout(*widest);
  }
}

void HostView::Relayout() {
  if (auto* grid = qobject_cast<QGridLayout*>(widget_->layout())) {
    // Everything is taken out before anything is put back, so no child keeps a cell from an
    // earlier order or column count. In 4 columns, the child at index 5 lands in row 1, column 1.
    // Removing a widget from a layout does not delete it.
    for (QWidget* child : children_) grid->removeWidget(child);
    const std::int32_t columns = ShownColumns();
    for (std::size_t i = 0; i < children_.size(); ++i)
      grid->addWidget(children_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  } else if (auto* box = qobject_cast<QBoxLayout*>(widget_->layout())) {
    for (QWidget* child : children_) box->removeWidget(child);
    for (QWidget* child : children_) box->addWidget(child);
  }
}

void HostView::AddEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data) {
  if (proc == nullptr) RaiseError(kErrBadParameter, "AddEventProc: no procedure");
  // Class, procedure and data together identify an entry. Adding the same three again does
  // nothing, while the same procedure with other data is a second entry.
  for (const EventProc& entry : eventProcs_)
    if (entry.eventClass == eventClass && entry.proc == proc && entry.data == data) return;
  eventProcs_.push_back({eventClass, proc, data});
}

void HostView::RemoveEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data) {
  // All three values must match those given to AddEventProc; if none do, the list stays as it is.
  std::erase_if(eventProcs_, [&](const EventProc& entry) {
    return entry.eventClass == eventClass && entry.proc == proc && entry.data == data;
  });
}

}  // namespace verdant::widgets
