/*
 * Hosts plug-in panels as tabs of a single modeless dialog and hands the user's actions on to the
 * plug-ins and the viewer. Each panel's dialog stays hidden while its content is moved onto a tab
 * page, and the list of tabs is kept in the same order as the tab widget. Tabs start hidden and
 * are shown or hidden per selection, with the last chosen one brought back to the front. When the
 * dialog finishes, the panels are destroyed first, while the window can still answer their calls;
 * the window itself is deleted later.
 */
#include "host/widgets/properties/properties_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

constexpr int kPageMargin = 12;
constexpr int kScreenGap = 8;  // between the window and the viewer's frame

// The guarded pointer turns null if the window is deleted. DestroyPanels clears it earlier,
// because a closed window lives on until its deferred deletion and must not be found in between.
QPointer<PropertiesWindow>& OpenWindow() {
  static QPointer<PropertiesWindow> window;
  return window;
}

// The text returned by the callback is owned here: its units are copied out before it is
// destroyed. A missing callback or a null text gives an empty title.
QString TitleOf(VerdPropertyPanelRecord* record) {
  if (record->Title == nullptr) return {};
  const SXText text = record->Title(record);
  if (text == nullptr) return {};
  const std::u16string units = TextOf(text, "the tab's title").units;
  host_texts::DestroyText(text);
  return QString::fromStdU16String(units);
}

}  // namespace

PropertiesWindow::PropertiesWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("properties"));
  setWindowTitle(QStringLiteral("Properties"));
  setModal(false);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("propertyTabs"));
  locked_ = new QCheckBox(QStringLiteral("&Locked"));
  locked_->setObjectName(QStringLiteral("locked"));
  locked_->setToolTip(QStringLiteral("A locked comment cannot be moved, resized or deleted"));
  makeDefault_ = new QCheckBox(QStringLiteral("&Make Properties Default"));
  makeDefault_->setObjectName(QStringLiteral("makeDefault"));
  makeDefault_->setToolTip(
      QStringLiteral("When the window closes, new comments of this kind look like this one"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter ends an edit in a tab; it does not close the window (Escape does).
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
  // The clicked signal comes from the user's action and not from setChecked, so SetLockState does
  // not trigger the callback.
  connect(locked_, &QCheckBox::clicked, this, [this](bool on) {
    if (onLockChanged) onLockChanged(on);
  });
  auto* common = new QHBoxLayout;
  common->addWidget(locked_);
  common->addWidget(makeDefault_);
  common->addStretch(1);
  common->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(common);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // ShowPanel moves the front tab while it shows and hides tabs; recording those moves would
    // overwrite the remembered tab.
    if (choosing_) return;
    for (const Tab& tab : tabs_list_)
      if (tabs_->indexOf(tab.page) == index) chosen_ = tab.id;
  });
  // The window is a comment's: Undo and Redo there are the document's, as
  // in the viewer. A text field with the focus keeps its own.
  const auto forward = [this](const QKeySequence& keys, const char* command) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, command] { RunViewerCommand(command); });
  };
  forward(QKeySequence::Undo, "Undo");
  forward(QKeySequence::Redo, "Redo");
  // Installed on the application because the keys go to whichever field has the focus, and the
  // fields inside panels are not known here. The filter therefore sees the events of other windows
  // too and has to sort them out.
  qApp->installEventFilter(this);  // the fields' own claim on the keys, below
  setAttribute(Qt::WA_DeleteOnClose);
  // Covers Close and Escape alike. Deletion on close is deferred, so the panels are torn down
  // while the window is still whole.
  connect(this, &QDialog::finished, this, [this] { DestroyPanels(); });
  OpenWindow() = this;
}

// Handles a window deleted without being closed, for instance along with its parent. After a
// normal close the call returns at once. The boxes still exist here, since child widgets are
// deleted later, in the base destructor.
PropertiesWindow::~PropertiesWindow() {
  DestroyPanels();
  if (OpenWindow() == this) OpenWindow() = nullptr;
}

PropertiesWindow* PropertiesWindow::Open() { return OpenWindow().data(); }

PropertiesWindow& PropertiesWindow::From(VerdPropsWindow window, const char* what) {
  auto* found = reinterpret_cast<PropertiesWindow*>(window);
  // The address is compared with the open window's before destroyed_ is read, so a stale handle is
  // not followed.
  if (found == nullptr || found != OpenWindow().data() || found->destroyed_)
    RaiseError(kErrBadParameter, std::string(what) + ": not the open Properties window");
  return *found;
}

void PropertiesWindow::DestroyPanels() {
  // Stops a second run, both from the destructor and from a Destroy callback that closes the
  // window again.
  if (destroying_) return;
  destroying_ = true;
  // The panels forget their items before the widgets go; while they do, the
  // window still answers them (whether to make a comment's look the default).
  for (Tab& tab : tabs_list_)
    if (tab.record->Destroy != nullptr) tab.record->Destroy(tab.record);
  // The guarded pointer is null if the panel already deleted its dialog, and deleting null does
  // nothing.
  for (Tab& tab : tabs_list_) delete tab.dialog.data();  // a panel may have let go of it
  tabs_list_.clear();
  destroyed_ = true;
  if (OpenWindow() == this) OpenWindow() = nullptr;
}

// Takes a panel into the window after checking its record and that its id is new. The record is
// kept by pointer and called until DestroyPanels, so it must live that long.
void PropertiesWindow::AddPanel(VerdPropertyPanelRecord* record, int position) {
  if (record == nullptr || record->size != sizeof(VerdPropertyPanelRecord) ||
      record->CreateDialog == nullptr || record->PanelId == nullptr)
    RaiseError(kErrBadParameter, "AddPropertyPanel: not a property panel record");
  const SXAtom id = record->PanelId(record);
  if (Find(id) != nullptr)
    RaiseError(kErrBadParameter, "AddPropertyPanel: the window has a tab of that id");
  const ZDMDialog made = record->CreateDialog(record);
  if (made == nullptr) RaiseError(kErrGeneral, "AddPropertyPanel: the panel made no dialog");
  ToolkitDialog& dialog = ToolkitDialog::From(made, "AddPropertyPanel");
  dialog.hide();
  dialog.onItemNotified = [record](ToolkitItem& item, ZDMNotifier notifier) {
    if (record->ItemChanged != nullptr)
      record->ItemChanged(record, item.zdm(), notifier, item.code());
  };
  auto* page = new QWidget;
  QWidget* content = dialog.content();
  content->setParent(page);
  content->move(kPageMargin, kPageMargin);
  content->show();
  // The content is placed by hand and not by a layout, so the page must be told its size: a 300 by
  // 200 dialog needs 324 by 224 with the margins.
  page->setMinimumSize(dialog.width() + 2 * kPageMargin, dialog.height() + 2 * kPageMargin);
  page->setObjectName(QStringLiteral("tab%1").arg(dialog.resource()));
  // The list is sorted by position, so this count is the place to insert at, and equal positions
  // keep the order in which they were added. With 10, 20, 20 present, a new 20 goes to index 3 and
  // a new 15 to index 1.
  const auto before =
      std::count_if(tabs_list_.begin(), tabs_list_.end(),
                    [position](const Tab& tab) { return tab.position <= position; });
  tabs_list_.insert(tabs_list_.begin() + before, Tab{record, id, position, &dialog, page});
  const int index = tabs_->insertTab(static_cast<int>(before), page, TitleOf(record));
  tabs_->setTabVisible(index, false);
}

// The result points into the vector, so it holds only until a panel is added or the list is
// cleared.
const PropertiesWindow::Tab* PropertiesWindow::Find(SXAtom id) const {
  for (const Tab& tab : tabs_list_)
    if (tab.id == id) return &tab;
  return nullptr;
}

bool PropertiesWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends this event to the focused widget before it tries shortcuts; a widget that accepts it
  // gets the key as ordinary input, and the shortcut does not fire.
  if (event->type() != QEvent::ShortcutOverride) return QDialog::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (widget == nullptr || !isAncestorOf(widget) ||
      !(key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
    return QDialog::eventFilter(watched, event);
  // A text field claims the keys for its own typing; once what it holds
  // was handed on (its modified flag is cleared then), the change is an
  // undo step of the document's and the keys go to the window's shortcut.
  const auto* field = qobject_cast<QLineEdit*>(widget);
  if (field != nullptr && field->isModified()) return QDialog::eventFilter(watched, event);
  // Ignoring the event and also stopping it here keeps the field from claiming the key, so the
  // window's shortcut runs.
  event->ignore();
  return true;
}

// Finds the action by object name among the viewer's direct children, so those names must match
// the commands given in the constructor. A missing or disabled action does nothing.
void PropertiesWindow::RunViewerCommand(const char* name) {
  QWidget* viewer = parentWidget();
  QAction* action = viewer == nullptr ? nullptr
                                      : viewer->findChild<QAction*>(QString::fromUtf8(name),
                                                                    Qt::FindDirectChildrenOnly);
  if (action != nullptr && action->isEnabled()) action->trigger();
}

// Tries the right of the viewer, then its left, then the screen's edges. On a screen from 0 to
// 1919 with a window 400 wide, a viewer ending at 1400 gives left 1408. One spanning 500 to 1700
// gives 92. One filling the screen gives 1520, or 0 if the pointer is at 1520 or beyond.
void PropertiesWindow::PlaceBeside(const QWidget& viewer, const QPoint& keepClear) {
  const QRect frame = viewer.frameGeometry();
  const QScreen* screen = viewer.screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : frame;
  const QSize size = frameGeometry().size();
  // The inner maximum keeps the clamp's upper bound from falling below its lower one when the
  // window is taller than the screen; the window's top then stays on the screen.
  const int top =
      std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
  int left = 0;
  if (frame.right() + kScreenGap + size.width() <= room.right()) {
    left = frame.right() + kScreenGap;
  } else if (frame.left() - kScreenGap - size.width() >= room.left()) {
    left = frame.left() - kScreenGap - size.width();
  } else {
    // No room outside: at the screen's right edge, or its left one when
    // that would cover the comment.
    const int atRight = std::max(room.left(), room.right() + 1 - size.width());
    left = keepClear.x() >= atRight ? room.left() : atRight;
  }
  move(left, top);
}

// Remembers the state in the tab, where IsPanelShown reads it, and updates the tab widget to
// match. An unknown id is ignored.
void PropertiesWindow::ShowPanel(SXAtom id, bool show) {
  const Tab* found = Find(id);
  if (found == nullptr) return;
  const_cast<Tab*>(found)->shown = show;
  const int index = tabs_->indexOf(found->page);
  choosing_ = true;
  tabs_->setTabVisible(index, show);
  // Another tab may stand in until the chosen one returns. If B was chosen and all are hidden,
  // showing A brings A forward, and showing B then puts B in front; shown in the other order, B
  // stays there.
  if (show && (id == chosen_ || !tabs_->isTabVisible(tabs_->currentIndex())))
    tabs_->setCurrentIndex(index);
  choosing_ = false;
}

bool PropertiesWindow::IsPanelShown(SXAtom id) const {
  const Tab* found = Find(id);
  return found != nullptr && found->shown;
}

ToolkitItem* PropertiesWindow::PanelItem(SXAtom id, std::int32_t code) const {
  const Tab* found = Find(id);
  // The dialog is tested as well as the tab, because a panel may have deleted it while its tab
  // remains.
  return found == nullptr || found->dialog == nullptr ? nullptr : found->dialog->ItemCoded(code);
}

VerdPropertyPanelRecord* PropertiesWindow::PanelRecord(SXAtom id) const {
  const Tab* found = Find(id);
  return found == nullptr ? nullptr : found->record;
}

// The tick is dropped when several comments are selected and is not restored when one is selected
// again.
void PropertiesWindow::SetSingle(bool single) {
  makeDefault_->setEnabled(single);
  if (!single) makeDefault_->setChecked(false);
}

// Without a selection the box is unticked and disabled, whatever the other arguments say. A locked
// selection that cannot be edited shows a tick the user cannot change.
void PropertiesWindow::SetLockState(bool any, bool locked, bool editable) {
  const QSignalBlocker quiet(locked_);
  locked_->setEnabled(any && editable);
  locked_->setChecked(any && locked);
}

// A disabled box counts as no. Panels can still ask this from their Destroy callbacks, which run
// before the boxes are deleted.
bool PropertiesWindow::MakeDefault() const {
  return makeDefault_->isEnabled() && makeDefault_->isChecked();
}

}  // namespace verdant::widgets
