/*
 * Gives one Qt widget the toolkit's uniform face: text, value, entries and notifications, each
 * reached by testing the widget's class. User actions arrive through the signals wired in Connect
 * and meet in UserChanged, which calls the item's procedure or, without one, DefaultNotify, which
 * may pass them to the dialog or end its run. Lists keep their entries beside the widget's rows,
 * so each insertion or removal must change both at the same index. Items, entries and notifiers
 * are listed in static sets while they live, and that is how handles are checked; the sets have no
 * lock.
 */
#include "host/widgets/toolkit_item.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/html/html_page_view.h"
#include "host/widgets/toolkit_dialog.h"

namespace verdant::widgets {

namespace {

std::unordered_set<const ToolkitItem*>& LiveItems() {
  static std::unordered_set<const ToolkitItem*> live;
  return live;
}

QString ToQ(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::u16string FromQ(const QString& text) { return text.toStdU16String(); }

constexpr std::int32_t kMultipleSelection = 1;  // style bit 0
constexpr const char* kItemProperty = "verdantToolkitItem";

// Lets IsLive answer for a pointer without reading through it. The constructor and destructor of
// ListEntry keep the set, so an entry erased from its vector leaves it at once.
std::unordered_set<const ListEntry*>& LiveEntries() {
  static std::unordered_set<const ListEntry*> live;
  return live;
}

}  // namespace

ListEntry::ListEntry() { LiveEntries().insert(this); }
ListEntry::~ListEntry() { LiveEntries().erase(this); }
bool ListEntry::IsLive(const ListEntry* entry) { return LiveEntries().contains(entry); }

// The widget is the item's QObject parent and deletes it. The dialog lists items in the order they
// are constructed, which its lookups by number and code follow. Connect comes last because it
// depends on the kind and the widget.
ToolkitItem::ToolkitItem(QWidget* widget, ItemKind kind, std::int32_t number, std::int32_t code,
                         ToolkitDialog* dialog)
    : QObject(widget), widget_(widget), kind_(kind), number_(number), code_(code), dialog_(dialog) {
  LiveItems().insert(this);
  widget_->setProperty(kItemProperty, QVariant::fromValue(static_cast<void*>(this)));
  if (dialog_ != nullptr) dialog_->AddItem(this);
  Connect();
}

ToolkitItem::~ToolkitItem() {
  // Raised first, so that a row activated from here on is no longer reported. The destroy
  // procedure still gets a handle that From accepts, as the item leaves the live set last.
  dying_ = true;
  if (destroyProc != nullptr) destroyProc(zdm());  // the plug-in's procedures never throw
  if (dialog_ != nullptr) dialog_->ForgetItem(this);
  LiveItems().erase(this);
}

ToolkitItem& ToolkitItem::From(ZDMItem item, const char* what) {
  auto* found = reinterpret_cast<ToolkitItem*>(item);
  // The pointer is looked up before it is used, so a handle to a deleted item raises instead of
  // being read.
  if (found == nullptr || !LiveItems().contains(found))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live dialog item");
  return *found;
}

ToolkitItem& ToolkitItem::From(QITItem item, const char* what) {
  // Both handle types carry the same pointer, so one check serves them.
  return From(reinterpret_cast<ZDMItem>(item), what);
}

ToolkitItem* ToolkitItem::Of(const QWidget* widget) {
  // A property, not a child search: the item class has no meta-object of its own.
  if (widget == nullptr) return nullptr;
  // A widget without the property gives null. The live set covers a widget that has outlived its
  // item and still holds the old pointer.
  auto* item = static_cast<ToolkitItem*>(widget->property(kItemProperty).value<void*>());
  return item != nullptr && LiveItems().contains(item) ? item : nullptr;
}

const char* ToolkitItem::typeName() const {
  // A name set on the item goes before the one its kind gives. Kinds can share a name: kEdit and
  // kField read the same here and differ in when they report a change.
  if (typeName_ != nullptr) return typeName_;
  switch (kind_) {
    case ItemKind::kText:
      return "ZDM Static Text Type";
    case ItemKind::kButton:
      return "ZDM Button Type";
    case ItemKind::kCheck:
      return "ZDM Check Box Type";
    case ItemKind::kRadio:
      return "ZDM Radio Button Type";
    case ItemKind::kEdit:
      return "ZDM Edit Text Type";
    case ItemKind::kPopup:
      return kZDMPopupListType;
    case ItemKind::kEditPopup:
      return kZDMTextEditPopupType;
    case ItemKind::kList:
      return kZDMListBoxType;
    case ItemKind::kGroup:
      return kZDMItemGroupType;
    case ItemKind::kPicture:
      return "ZDM Picture Type";
    case ItemKind::kField:
      return "ZDM Edit Text Type";
    case ItemKind::kSlider:
      return "ZDM Slider Type";
    case ItemKind::kTree:
      return kZDMHierarchyListType;
    case ItemKind::kLongText:
      return "ZDM Text Edit Multi Line Type";
    case ItemKind::kProgress:
      return "ZDM Progress Bar Type";
    case ItemKind::kColumnList:
      return "ZDM Multi Column List View Type";
    case ItemKind::kHTML:
      return kZDMHTMLViewType;
  }
  return "";
}

bool ToolkitItem::isList() const {
  return kind_ == ItemKind::kPopup || kind_ == ItemKind::kEditPopup || kind_ == ItemKind::kList ||
         kind_ == ItemKind::kTree;
}

void ToolkitItem::SetStyle(std::int32_t style) {
  style_ = style;
  // Only bit 0 is acted on: 1 and 3 both allow several rows, 0 and 2 just one. For widgets that
  // are not item views the style is merely stored.
  if (auto* list = qobject_cast<QAbstractItemView*>(widget_))
    list->setSelectionMode((style & kMultipleSelection) != 0 ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
}

void ToolkitItem::Connect() {
  // Only the signals of the user's own changes: values code sets stay quiet.
  if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
    // clicked is not emitted by setChecked, so SetValue on a check box makes no notification.
    connect(button, &QAbstractButton::clicked, this, [this] { UserChanged(); });
  } else if (auto* field = qobject_cast<QLineEdit*>(widget_); field && kind_ == ItemKind::kField) {
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
      // editingFinished comes on Enter and again when the focus leaves. The modified flag is set
      // by typing and cleared here, so one edit is told once and a mere visit not at all.
      if (!field->isModified()) return;
      field->setModified(false);
      // Clamped before the notification, so the procedure reads a value already in range.
      ClampNumeric();
      UserChanged();
    });
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    // textEdited comes with each keystroke but not from setText, so SetText stays quiet.
    connect(edit, &QLineEdit::textEdited, this, [this] { UserChanged(); });
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget_)) {
    // Code sets its text with the signals blocked.
    connect(lines, &QPlainTextEdit::textChanged, this, [this] { UserChanged(); });
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget_)) {
    // A drag tells its end only: one change, not one per step.
    connect(slider, &QAbstractSlider::valueChanged, this, [this, slider] {
      // While the handle is held, values pass unreported and sliderReleased tells the last one.
      // Arrow keys and the wheel move the slider without holding it, so they are told here.
      if (!slider->isSliderDown()) UserChanged();
    });
    connect(slider, &QAbstractSlider::sliderReleased, this, [this] { UserChanged(); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    // activated is emitted for the user's choice only, even when the same entry is picked again.
    connect(combo, &QComboBox::activated, this, [this] { UserChanged(); });
    if (QLineEdit* line = combo->lineEdit())
      connect(line, &QLineEdit::editingFinished, this, [this, line] {
        // The typed text of an editable pop-up follows the rule of a kField: told once, when
        // editing ends, and clamped first.
        if (line->isModified()) {
          line->setModified(false);
          ClampNumeric();
          UserChanged();
        }
      });
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    // Clicks are told here; moves by key come through currentItemChanged and KeyedMove, which
    // leaves out those made with a button down. Without that split one click would be told twice.
    connect(list, &QListWidget::itemClicked, this, [this] { UserChanged(); });
    connect(list, &QListWidget::currentItemChanged, this,
            [this, list](QListWidgetItem* now) { KeyedMove(*list, now != nullptr); });
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget_)) {
    connect(tree, &QTreeWidget::itemClicked, this, [this] { UserChanged(); });
    if (kind_ == ItemKind::kColumnList)
      connect(tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) {
        // The procedure gets the number stored with the row in column 0, not the row's position,
        // so whoever fills the rows must store it.
        if (row != nullptr && rowActivateProc != nullptr && !dying_)
          rowActivateProc(zdm(), row->data(0, Qt::UserRole).toInt(), rowActivateData);
      });
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this, tree](QTreeWidgetItem* now) { KeyedMove(*tree, now != nullptr); });
  }
}

// Reports a change of the current row only when it looks like a key press: the view has the focus
// and no mouse button is down. onRow is false when no row is current any more.
void ToolkitItem::KeyedMove(const QAbstractItemView& view, bool onRow) {
  // A click tells on release: a row made current with the button down is
  // the click's.
  if (onRow && view.hasFocus() && QApplication::mouseButtons() == Qt::NoButton) UserChanged();
}

// A list answers with the text of its current row, or an empty text when none is current; sliders
// and progress bars answer with their number. A widget of no class tested here gives an empty
// text.
std::u16string ToolkitItem::Text() const {
  if (const auto* label = qobject_cast<const QLabel*>(widget_)) return FromQ(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget_))
    return FromQ(button->text());
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget_)) return FromQ(edit->text());
  if (const auto* lines = qobject_cast<const QPlainTextEdit*>(widget_))
    return FromQ(lines->toPlainText());
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget_))
    return FromQ(QString::number(slider->value()));
  if (const auto* bar = qobject_cast<const QProgressBar*>(widget_))
    return FromQ(QString::number(bar->value()));
  if (const auto* combo = qobject_cast<const QComboBox*>(widget_))
    return FromQ(combo->currentText());
  if (const auto* group = qobject_cast<const QGroupBox*>(widget_)) return FromQ(group->title());
  if (const auto* list = qobject_cast<const QListWidget*>(widget_))
    return list->currentItem() == nullptr ? std::u16string{} : FromQ(list->currentItem()->text());
  if (const auto* tree = qobject_cast<const QTreeWidget*>(widget_))
    return tree->currentItem() == nullptr ? std::u16string{} : FromQ(tree->currentItem()->text(0));
  return {};
}

void ToolkitItem::SetText(const std::u16string& text) {
  const QString value = ToQ(text);
  if (auto* page = dynamic_cast<HTMLPageView*>(widget_)) {
    page->ShowPage(value);  // an HTML item's text is its page
  } else if (auto* label = qobject_cast<QLabel*>(widget_)) {
    label->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
    button->setText(value);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    edit->setText(value);
    // A text longer than the field shows its beginning, not its end; the
    // field being typed in keeps its caret.
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget_)) {
    // textChanged is emitted for code's changes too, unlike a line edit's textEdited.
    const QSignalBlocker quiet(lines);
    lines->setPlainText(value);
  } else if (qobject_cast<QAbstractSlider*>(widget_) != nullptr ||
             qobject_cast<QProgressBar*>(widget_) != nullptr) {
    // A text that is no number converts to 0, and SetValue brings the result into range.
    SetValue(value.trimmed().toDouble());
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    if (combo->isEditable()) {
      combo->setEditText(value);
    } else {
      // A list that cannot be edited takes only a text one of its entries has; any other leaves
      // the choice as it was.
      const int found = combo->findText(value);
      if (found >= 0) combo->setCurrentIndex(found);
    }
  } else if (auto* group = qobject_cast<QGroupBox*>(widget_)) {
    group->setTitle(value);
  }
}

double ToolkitItem::Value() const {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget_))
    return button->isChecked() ? 1 : 0;
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget_)) return slider->value();
  if (const auto* bar = qobject_cast<const QProgressBar*>(widget_)) return bar->value();
  // For the other widgets the number is read from the text: "75%" gives 75, and a text that is no
  // number gives 0.
  return ToQ(Text()).trimmed().remove(QLatin1Char('%')).toDouble();
}

void ToolkitItem::SetValue(double value) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
    button->setChecked(value != 0);
    return;
  }
  if (auto* slider = qobject_cast<QAbstractSlider*>(widget_)) {
    const QSignalBlocker quiet(slider);  // values code sets stay quiet
    // Infinity and NaN become 0 before rounding, and the clamp keeps the number within an int. 2.5
    // rounds to 3; the slider then holds the result to its own range.
    slider->setValue(
        static_cast<int>(std::lround(std::isfinite(value) ? std::clamp(value, -1e9, 1e9) : 0.0)));
    return;
  }
  if (auto* bar = qobject_cast<QProgressBar*>(widget_)) {
    // The same for a bar, held to 0 to 100: 140 shows as 100.
    bar->setValue(
        static_cast<int>(std::lround(std::isfinite(value) ? std::clamp(value, 0.0, 100.0) : 0.0)));
    return;
  }
  // Ten significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
  SetText(FromQ(QString::number(value, 'g', 10)));
}

void ToolkitItem::SetNumericRange(double minimum, double maximum) {
  if (minimum > maximum)
    RaiseError(kErrBadParameter, "SetNumericRange: the minimum is above the maximum");
  numeric_ = true;
  minimum_ = minimum;
  maximum_ = maximum;
  if (auto* slider = qobject_cast<QAbstractSlider*>(widget_)) {
    // A narrower range can move the slider's value, which must not be reported as the user's
    // change.
    const QSignalBlocker quiet(slider);
    // The slider takes whole numbers, so 0.4 to 9.6 becomes 0 to 10, while minimum_ and maximum_
    // keep the exact bounds.
    slider->setRange(static_cast<int>(std::lround(minimum)),
                     static_cast<int>(std::lround(maximum)));
  }
}

// Rewrites the text as a number within the range and does nothing until a range is set. With 1 to
// 100, "250%" becomes "100" and "abc" becomes "1", the minimum; the percent sign is not written
// back.
void ToolkitItem::ClampNumeric() {
  if (!numeric_) return;
  bool ok = false;
  const double typed = ToQ(Text()).trimmed().remove(QLatin1Char('%')).toDouble(&ok);
  const double value =
      ok && std::isfinite(typed) ? std::clamp(typed, minimum_, maximum_) : minimum_;
  SetText(FromQ(QString::number(value, 'g', 10)));
}

ListEntry* ToolkitItem::InsertEntry(std::int32_t index) {
  if (!isList()) RaiseError(kErrBadParameter, "InsertEntry: the item is not a list");
  const auto count = static_cast<std::int32_t>(entries_.size());
  // An index out of range appends.
  if (index < 0 || index > count) index = count;
  auto entry = std::make_unique<ListEntry>();
  entry->owner = this;
  ListEntry* made = entry.get();
  made->placeHint = index;
  // From here until the row is added, entries and rows differ by one; the index must be the same
  // in both.
  entries_.insert(entries_.begin() + index, std::move(entry));
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    // The first row put into an empty combo box becomes current and would replace the typed text
    // with its own empty one, so the text is kept and put back.
    const QString keep = combo->currentText();
    combo->insertItem(index, QString());
    if (combo->isEditable()) combo->setEditText(keep);
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    list->insertItem(index, QString());
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget_)) {
    tree->insertTopLevelItem(index, new QTreeWidgetItem);
  }
  return made;
}

void ToolkitItem::RemoveEntry(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(entries_.size()))
    RaiseError(kErrBadIndex, "RemoveEntry: no entry " + std::to_string(index));
  // The entry is freed here with its children, so pointers to them held elsewhere fail IsLive from
  // now on.
  entries_.erase(entries_.begin() + index);
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    combo->removeItem(index);
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    const QSignalBlocker quiet(list);  // the row that becomes current is not the user's
    // takeItem gives the row to the caller, who must delete it.
    delete list->takeItem(index);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget_)) {
    const QSignalBlocker quiet(tree);      // the row that becomes current is not the user's
    delete tree->takeTopLevelItem(index);  // with its children's rows
  }
  // An emptied list starts over: new entries show no marks until one is ticked again.
  if (entries_.empty()) showsChecks_ = false;
}

// Finds an entry's place among its siblings, or -1 when it is null or not there. The remembered
// place is tried first and trusted only if the entry is really there. After inserting X before A
// and B, B's hint of 1 finds A, so the scan runs, finds B at 2 and stores that. Insertions and
// removals therefore need not renumber anything.
std::int32_t ToolkitItem::IndexOf(const ListEntry* entry) const {
  const auto& siblings =
      entry != nullptr && entry->parent != nullptr ? entry->parent->children : entries_;
  if (entry == nullptr) return -1;
  const std::int32_t hint = entry->placeHint;
  if (hint >= 0 && static_cast<std::size_t>(hint) < siblings.size() &&
      siblings[static_cast<std::size_t>(hint)].get() == entry)
    return hint;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == entry) {
      entry->placeHint = static_cast<std::int32_t>(i);
      return entry->placeHint;
    }
  return -1;
}

std::int32_t ToolkitItem::CurrentIndex() const {
  if (const auto* combo = qobject_cast<const QComboBox*>(widget_)) {
    // An edited text that no entry holds leaves no entry current.
    if (combo->isEditable() && combo->findText(combo->currentText()) < 0) return -1;
    // Qt answers -1 when no entry is chosen.
    return combo->currentIndex();
  }
  if (kind_ == ItemKind::kTree) {
    // Child entries have no index at the top level, so a tree whose first selected entry is a
    // child answers -1.
    const ListEntry* current = CurrentEntry();
    return current == nullptr || current->parent != nullptr ? -1 : IndexOf(current);
  }
  const auto selected = SelectedIndexes();
  return selected.empty() ? -1 : selected.front();
}

std::vector<std::int32_t> ToolkitItem::SelectedIndexes() const {
  std::vector<std::int32_t> selected;
  if (const auto* list = qobject_cast<const QListWidget*>(widget_)) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->isSelected()) selected.push_back(i);
  } else if (kind_ == ItemKind::kTree) {
    // Selected children are left out: an index can name only a top-level entry. SelectedEntries
    // gives both levels.
    for (const ListEntry* entry : SelectedEntries())
      if (entry->parent == nullptr) selected.push_back(IndexOf(entry));
  } else if (const std::int32_t current = CurrentIndex(); current >= 0) {
    selected.push_back(current);
  }
  return selected;
}

void ToolkitItem::SelectIndex(std::int32_t index, bool selected) {
  if (index < 0 || index >= static_cast<std::int32_t>(entries_.size()))
    RaiseError(kErrBadIndex, "Select: no entry " + std::to_string(index));
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    // Selecting replaces the choice. Unselecting matters only for the entry shown now, and an
    // editable box keeps its text.
    if (selected) {
      combo->setCurrentIndex(index);
    } else if (!combo->isEditable() && combo->currentIndex() == index) {
      combo->setCurrentIndex(-1);  // shows no entry rather than one that is not so
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    const QSignalBlocker quiet(list);
    list->item(index)->setSelected(selected);
    // NoUpdate moves the current row without touching the selection, so other selected rows stay
    // selected.
    if (selected) list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  } else if (kind_ == ItemKind::kTree) {
    SelectEntry(*entries_[static_cast<std::size_t>(index)], selected);
  }
}

void ToolkitItem::SetEntryText(std::int32_t index) {
  // Shows the text the entry already holds, so that must be set first. An index out of range, -1
  // included, throws from at().
  const QString text = ToQ(entries_.at(static_cast<std::size_t>(index))->text);
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    const QString keep = combo->currentText();
    combo->setItemText(index, text);
    // Renaming the current entry may change the shown text; renaming another must not disturb what
    // was typed.
    if (combo->isEditable() && combo->currentIndex() != index) combo->setEditText(keep);
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    list->item(index)->setText(text);
  } else if (kind_ == ItemKind::kTree) {
    ShowEntryText(*entries_.at(static_cast<std::size_t>(index)));
  }
}

void ToolkitItem::SetEntrySeparator(std::int32_t index) {
  entries_.at(static_cast<std::size_t>(index))->separator = true;
  if (auto* combo = qobject_cast<QComboBox*>(widget_)) {
    const QSignalBlocker quiet(combo);
    // The separator takes the old row's place, so the number of rows and the indexes after it stay
    // in step with entries_.
    combo->removeItem(index);
    combo->insertSeparator(index);
  } else if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    list->item(index)->setFlags(Qt::NoItemFlags);
  } else if (kind_ == ItemKind::kTree) {
    MarkSeparator(*entries_.at(static_cast<std::size_t>(index)));
  }
}

namespace {

// Notifiers are built on the stack around one call. Their membership here lasts as long, so a
// handle kept past its notification is refused by FromHandle.
std::unordered_set<const ToolkitNotifier*>& LiveNotifiers() {
  static std::unordered_set<const ToolkitNotifier*> live;
  return live;
}

}  // namespace

ToolkitNotifier::ToolkitNotifier(ToolkitItem* notifying, const char* notifierType)
    : item(notifying), type(notifierType) {
  LiveNotifiers().insert(this);
}

ToolkitNotifier::~ToolkitNotifier() { LiveNotifiers().erase(this); }

ToolkitNotifier& ToolkitNotifier::FromHandle(ZDMNotifier handle, const char* what) {
  // Compared only until it is known to be one handed out now.
  auto* notifier = reinterpret_cast<ToolkitNotifier*>(handle);
  if (notifier == nullptr || !LiveNotifiers().contains(notifier))
    RaiseError(kErrBadParameter,
               std::string(what) + ": not a notifier of a notification being handed out");
  return *notifier;
}

void ToolkitItem::UserChanged() {
  ToolkitNotifier notifier{this, kZDMUserChangedNotifier};
  // A procedure on the item replaces the default handling: pressing the OK button then ends the
  // run only if the procedure brings that about.
  if (notifyProc != nullptr) {
    notifyProc(zdm(), notifier.handle());
  } else {
    DefaultNotify(notifier.type);
  }
}

void ToolkitItem::DefaultNotify(const char* type) {
  // The hook hears the notification first, whichever path is taken afterwards.
  if (dialog_ != nullptr && dialog_->onItemNotified) {
    ToolkitNotifier notifier{this, type};
    dialog_->onItemNotified(*this, notifier.handle());
  }
  if (dialog_ != nullptr && dialog_->hearsItems() && dialog_->notifyProc != nullptr) {
    ToolkitNotifier notifier{this, type};
    dialog_->notifyProc(dialog_->handle(), notifier.handle());  // its default ends the run
    // The dialog's procedure has taken over, so ending the run is left to it and EndIfEnding is
    // not called from here.
    return;
  }
  EndIfEnding(type);
}

void ToolkitItem::EndIfEnding(const char* type) {
  // Compares the characters, not the pointers, as equal names may sit at different addresses.
  if (std::string_view(type) != kZDMUserChangedNotifier) return;
  // Only a button with the OK or Cancel number ends the run, and only while one is on; a check box
  // with the same number ends nothing.
  if (kind_ == ItemKind::kButton && (number_ == kZDMOKItem || number_ == kZDMCancelItem) &&
      dialog_ != nullptr && dialog_->running())
    dialog_->EndWith(number_);
}

}  // namespace verdant::widgets
