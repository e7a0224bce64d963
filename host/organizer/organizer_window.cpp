/*
 * Shows the organizer in one window at a time, as a list of entries with a toolbar and a Document
 * menu that plug-ins extend. Reload is the centre: it takes fresh entries, holds them, rebuilds
 * the rows in the same order and restores the selection, so a row's index is also its entry's
 * index. Show, the opening commands and DocumentsChanged lead to it, and it ends in
 * SelectionChanged, which updates what depends on the selection. Closing the window destroys it,
 * and the destructor gives back everything it held.
 */
#include "host/organizer/organizer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <set>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/guard/event_guard.h"
#include "host/organizer/organizer_parts.h"
#include "host/records/viewer_front.h"

namespace verdant::organizer {

namespace {

OrganizerWindow* gCurrent = nullptr;
// True while a reload waits in the event loop, so that several changes in a row share one.
bool gReloadQueued = false;

constexpr int kStartWidth = 760;
constexpr int kStartHeight = 420;
enum Column { kName, kFolder, kState };

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QString StateOf(const Entry& entry) {
  // The snapshot answers first, so only entries listed without a window have their file tried.
  if (entry.viewerDoc != nullptr) return QStringLiteral("Open");
  return IsUnavailable(entry) ? QStringLiteral("Missing") : QStringLiteral("Recent");
}

}  // namespace

OrganizerWindow& OrganizerWindow::Show() {
  if (gCurrent == nullptr) gCurrent = new OrganizerWindow;
  // The constructor leaves the list empty, so this is its first filling; for a window already
  // there it brings the list up to date.
  gCurrent->Reload();
  gCurrent->show();
  gCurrent->raise();
  gCurrent->activateWindow();
  return *gCurrent;
}

OrganizerWindow* OrganizerWindow::Current() { return gCurrent; }

void OrganizerWindow::CloseCurrent() {
  // The destructor clears gCurrent, so it needs no reset here.
  if (gCurrent != nullptr) delete gCurrent;
}

OrganizerWindow::OrganizerWindow() : list_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("organizerWindow"));
  setWindowTitle(QStringLiteral("Organizer \u2014 verdant"));
  // Ties closing to the destructor, where the holds, the kept documents and gCurrent are let go.
  // Without it a closed window would remain the current one.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kStartWidth, kStartHeight);
  list_->setObjectName(QStringLiteral("organizerList"));
  list_->setColumnCount(3);
  list_->setHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Folder"), QStringLiteral("State")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(kFolder, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(kState, QHeaderView::ResizeToContents);
  setCentralWidget(list_);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  connect(list_, &QTreeWidget::itemActivated, this, [this] { OpenSelected(); });

  openAction_ = new QAction(QStringLiteral("&Open in Window"), this);
  openAction_->setObjectName(QStringLiteral("OrganizerOpen"));
  openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  connect(openAction_, &QAction::triggered, this, [this] { OpenSelected(); });
  auto* bar = addToolBar(QStringLiteral("Documents"));
  bar->setObjectName(QStringLiteral("organizerToolbar"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addAction(openAction_);
  // Comes after openAction_ and before ShowPluginItems, which puts that action in the Document
  // menu made here.
  BuildMenus();
  // What plug-ins add: made (and their providers called) with the window.
  RunGuarded(this, "The organizer's plug-in buttons failed", [] { MakeParts(); });
  // Made after MakeParts, which sees to it that a toolbar of this name is registered.
  pluginBar_ = new PluginToolbarView(*this, kToolbarName);
  menuListener_ = AddMenuListener([this] { ShowPluginItems(); });
  // Items the providers added in MakeParts came before the listener, so the menu is filled once by
  // hand.
  ShowPluginItems();
  // A label of its own: the status line's message would give way to tips.
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("organizerCount"));
  statusBar()->addWidget(count_);
}

OrganizerWindow::~OrganizerWindow() {
  // The listener captures this window, so it must go before the window does.
  RemoveMenuListener(menuListener_);
  for (QObject* made : pluginItems_) delete made;
  // Gives back only the window's own holds; entries in a selection not yet released live on.
  for (const auto& entry : entries_) DropEntry(entry.get());
  entries_.clear();
  if (gCurrent == this) gCurrent = nullptr;
  // A waiting timer dies with the window, its context object, so the flag must not outlive it:
  // DocumentsChanged would take a reload to be still on its way.
  gReloadQueued = false;
  // The files opened for the plug-ins' tasks close with the window.
  RunGuarded(nullptr, "Closing the organizer's documents failed", [] { CloseKeptDocuments(); });
}

void OrganizerWindow::closeEvent(QCloseEvent* event) { event->accept(); }

void OrganizerWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File"));
  QAction* openFile = file->addAction(QStringLiteral("Open &File\u2026"));
  openFile->setObjectName(QStringLiteral("OrganizerOpenFile"));
  openFile->setShortcut(QKeySequence::Open);
  connect(openFile, &QAction::triggered, this, [this] {
    QFileDialog dialog(this, QStringLiteral("Open"), QString(),
                       QStringLiteral("PDF files (*.pdf *.PDF);;All files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (ViewerFront* front = CurrentViewerFront())
      front->ShowFileInWindow(dialog.selectedFiles().front().toStdString());
    Reload();
  });
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  documentMenu_ = menuBar()->addMenu(QStringLiteral("&Document"));
  documentMenu_->setObjectName(QStringLiteral("Document"));
  // The plug-in items ask their procedures each time the menu opens.
  connect(documentMenu_, &QMenu::aboutToShow, this,
          [this] { ShowItemStates(*documentMenu_, this); });
}

void OrganizerWindow::ShowPluginItems() {
  // The window deletes the plug-in actions itself and then forgets them, so none is deleted twice.
  // Clearing the menu spares openAction_, which belongs to the window, and it is added back first.
  for (QObject* made : pluginItems_) delete made;
  pluginItems_.clear();
  documentMenu_->clear();
  documentMenu_->addAction(openAction_);
  HostMenu* menu = PartsMenu();
  if (menu == nullptr || menu->items().empty()) return;
  documentMenu_->addSeparator();
  // The old items are already gone, so if this fails the menu still offers the open action and
  // pluginItems_ stays empty.
  RunGuarded(this, "Showing the organizer's menu failed",
             [&] { pluginItems_ = AddItemActions(*documentMenu_, *menu, true, this); });
}

void OrganizerWindow::Reload() {
  // Cleared at the start, so a change that arrives during the reload can queue another.
  gReloadQueued = false;
  std::set<std::string> selectedPaths;
  std::set<VXDoc> selectedDocs;
  // Must run before the rows and entries_ change, as Selected reads both. Entries are made anew
  // each time, so the selection is remembered by path and by document: the path still matches when
  // a window closes and its file becomes a recent one, the document when an untitled one gets a
  // path by being saved.
  for (const auto& entry : Selected()) {
    if (!entry->path.empty()) selectedPaths.insert(entry->path);
    if (entry->viewerDoc != nullptr) selectedDocs.insert(entry->viewerDoc);
  }
  // Without this, clearing and selecting rows would call SelectionChanged while rows and entries_
  // disagree; it is called once at the end instead.
  const QSignalBlocker quiet(list_);
  list_->clear();
  // The old entries are dropped before the assignment, since entries_ is the window's only record
  // of what it holds.
  for (const auto& entry : entries_) DropEntry(entry.get());
  entries_ = CurrentEntries();
  for (const auto& entry : entries_) {
    HoldEntry(entry);
    auto* row = new QTreeWidgetItem(list_);
    row->setText(kName, Utf8(entry->name));
    row->setText(kFolder, entry->path.empty() ? QStringLiteral("(not saved)")
                                              : QFileInfo(Utf8(entry->path)).absolutePath());
    row->setToolTip(kFolder, Utf8(entry->path));
    row->setText(kState, StateOf(*entry));
    // A file that is gone stays listed, greyed, until it falls off the list.
    if (entry->viewerDoc == nullptr && IsUnavailable(*entry))
      for (const int column : {kName, kFolder, kState})
        row->setForeground(column, list_->palette().brush(QPalette::Disabled, QPalette::Text));
    // Empty paths and null documents were left out above, so two untitled documents, or two recent
    // files, do not match merely by lacking the same thing.
    if (selectedPaths.count(entry->path) != 0 || selectedDocs.count(entry->viewerDoc) != 0)
      row->setSelected(true);
  }
  SelectionChanged();
}

std::vector<std::shared_ptr<const Entry>> OrganizerWindow::Selected() const {
  std::vector<std::shared_ptr<const Entry>> selected;
  // Rows pair with entries by position alone, so the list must not be sorted on its own. The bound
  // covers a moment when there are more rows than entries.
  for (int row = 0; row < list_->topLevelItemCount(); ++row)
    if (list_->topLevelItem(row)->isSelected() && row < static_cast<int>(entries_.size()))
      selected.push_back(entries_[static_cast<std::size_t>(row)]);
  return selected;
}

void OrganizerWindow::SelectionChanged() {
  const std::size_t selected = Selected().size();
  openAction_->setEnabled(selected > 0);
  statusBar()->showMessage(
      QStringLiteral("%1 documents, %2 selected").arg(entries_.size()).arg(selected));
  if (pluginBar_ != nullptr) pluginBar_->Refresh();
}

void OrganizerWindow::OpenSelected() {
  ViewerFront* front = CurrentViewerFront();
  if (front == nullptr) return;
  // Selected returns a list of its own that shares the entries, so they stay alive and in order
  // even if showing a file causes a reload.
  for (const auto& entry : Selected()) {
    if (entry->path.empty()) continue;  // an untitled document's window is found below
    front->ShowFileInWindow(entry->path);
  }
  Reload();
}

void DocumentsChanged() {
  if (gCurrent == nullptr || gReloadQueued) return;
  gReloadQueued = true;
  // A delay of zero runs the reload once control is back in the event loop, after the current
  // change is complete. With gCurrent as context, the timer is dropped if the window goes first.
  QTimer::singleShot(0, gCurrent, [] {
    if (gCurrent != nullptr) gCurrent->Reload();
  });
}

}  // namespace verdant::organizer
