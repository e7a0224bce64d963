/*
 * Joins a plug-in's panel record to a dock widget with a toolbar, a tree list and an in-place row
 * editor. The model's nodes hold which rows are selected and expanded; the view's signals copy
 * user changes into them and tell the plug-in, while changes made by code go to the node first and
 * then to the view with syncing_ set, so that the signals do not echo them. Plug-in callbacks can
 * remove rows, so nodes are checked with the model again before later use. Start calls the
 * record's Create after construction, and the destructor calls Destroy only if Start ran.
 */
#include "host/panels/panel_dock.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

#include <algorithm>
#include <vector>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/guard/event_guard.h"
#include "host/icons/host_icons.h"
#include "host/panels/row_painter.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/text_size_pref.h"

namespace verdant {

namespace {

// The docks that exist now, in the order they were made. FromHandle trusts a handle only if it is
// in here, so the constructor adds and the destructor removes.
std::vector<PanelDock*>& LiveDocks() {
  static std::vector<PanelDock*> docks;
  return docks;
}

constexpr int kEditorMinimumHeight = 64;

/// Calls a plug-in callback from an event; a failure is shown.
template <typename Body>
void Told(QWidget* parent, Body&& body) {
  RunGuarded(parent, "The panel could not follow", std::forward<Body>(body));
}

}  // namespace

PanelDock::PanelDock(const VerdPanelRecord& record, VXDoc doc, QWidget* parent)
    : QDockWidget(QString::fromUtf8(record.title != nullptr ? record.title : ""), parent),
      record_(record),
      doc_(doc),
      model_(new TreeListModel(this)),
      list_(new QTreeView),
      toolbar_(new QWidget) {
  const char* name = AtomText(record.name);
  setObjectName(QString::fromUtf8(name != nullptr ? name : "panel"));
  setToolTip(QString::fromUtf8(record.tooltip != nullptr ? record.tooltip : ""));
  // From here on the handle resolves, which callbacks need when they call back into the host.
  LiveDocks().push_back(this);

  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolbar_->setObjectName(QStringLiteral("panelToolbar"));
  layout->addWidget(toolbar_);
  list_->setObjectName(QStringLiteral("panelList"));
  list_->setModel(model_);
  list_->setHeaderHidden(true);
  list_->setUniformRowHeights(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The view never opens an editor by itself; BeginEdit puts its own over the row.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setItemDelegate(new RowPainter(*this));
  // The list's text takes the size of the Commenting preferences, now and
  // whenever it changes.
  list_->setFont(widgets::AnnotListFont(QApplication::font()));
  textSizeListener_ = widgets::AddAnnotFontSizeListener([this] {
    list_->setFont(widgets::AnnotListFont(QApplication::font()));
    list_->doItemsLayout();
  });
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Keys arrive at the list but mouse and resize events at its viewport, so both are filtered.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  layout->addWidget(list_);
  setWidget(body);

  model_->set_beforeRemove([this](TreeNode* gone) {
    // A row that goes while its text is edited keeps what was typed; the
    // text is committed while the list may still change.
    for (const TreeNode* at = edited_; at != nullptr; at = at->parent)
      if (gone == nullptr || at == gone) return FinishEdit(true);
  });
  model_->set_onRemove([this](TreeNode* node) {
    if (node == edited_) FinishEdit(true);
    // A panel without client data has nothing to look the row up in, so it is not told.
    if (record_.ItemRemoved == nullptr || clientData_ == nullptr) return;
    Told(this, [&] { record_.ItemRemoved(handle(), ItemOf(node)); });
  });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            OnSelectionChanged(selected, deselected);
          });
  connect(list_, &QTreeView::expanded, this,
          [this](const QModelIndex& at) { OnExpansion(at, true); });
  connect(list_, &QTreeView::collapsed, this,
          [this](const QModelIndex& at) { OnExpansion(at, false); });
  connect(list_, &QTreeView::activated, this, [this](const QModelIndex& at) {
    TreeNode* node = TreeListModel::NodeOf(at);
    if (node == nullptr || record_.ItemActivated == nullptr) return;
    Told(this, [&] { record_.ItemActivated(handle(), ItemOf(node)); });
  });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { OnContextMenu(at); });
  BuildToolbar();
  toolbarListener_ = ToolbarRegistry::Instance().AddListener(
      [this](ToolbarRegistry::Change change, PluginToolButton*) {
        // Only state changes are followed; the buttons themselves are laid out once, in
        // BuildToolbar.
        if (change == ToolbarRegistry::Change::kState) RefreshToolbarSoon();
      });
}

// The listeners go first, so that nothing calls into a dock half torn down. The open edit is then
// committed and Destroy called while the handle still resolves, and the dock leaves the live list
// last.
PanelDock::~PanelDock() {
  widgets::RemoveAnnotFontSizeListener(textSizeListener_);
  ToolbarRegistry::Instance().RemoveListener(toolbarListener_);
  FinishEdit(true);
  // No parent is given for the failure message, as this widget is on its way out.
  if (started_ && record_.Destroy != nullptr) Told(nullptr, [&] { record_.Destroy(handle()); });
  // The model is a child object and outlives this body; without its hooks it can no longer reach
  // the dock's members.
  model_->set_onRemove({});
  model_->set_beforeRemove({});
  auto& docks = LiveDocks();
  docks.erase(std::remove(docks.begin(), docks.end(), this), docks.end());
}

// Compares the pointer with the live docks before anything is read through it, so a stale handle
// ends in an error.
PanelDock& PanelDock::FromHandle(VerdPanel panel, const char* what) {
  auto* dock = reinterpret_cast<PanelDock*>(panel);
  const auto& docks = LiveDocks();
  if (dock == nullptr || std::find(docks.begin(), docks.end(), dock) == docks.end())
    RaiseError(kErrBadParameter, std::string(what) + ": no such panel");
  return *dock;
}

// The panel of this kind for the document, or null when none is alive.
PanelDock* PanelDock::Find(VXDoc doc, SXAtom name) {
  for (PanelDock* dock : LiveDocks())
    if (dock->doc_ == doc && dock->record_.name == name) return dock;
  return nullptr;
}

// Null passes through, as many operations read it as the whole list; any other handle must be a
// row the model still has.
TreeNode* PanelDock::NodeOf(VerdListItem item, const char* what) const {
  auto* node = reinterpret_cast<TreeNode*>(item);
  if (node != nullptr && !model_->Contains(node))
    RaiseError(kErrBadParameter, std::string(what) + ": the row is gone");
  return node;
}

void PanelDock::Start() {
  if (started_) return;
  // Set before Create runs, so that a Start reached from inside the callback does not create the
  // panel twice.
  started_ = true;
  if (record_.Create != nullptr) Told(this, [&] { record_.Create(handle()); });
  RefreshToolbar();
}

// Builds the rows of buttons once. Buttons A, B, a separator and C give two rows, A B and C; the
// separator itself is not shown.
void PanelDock::BuildToolbar() {
  if (record_.toolbar == nullptr) {
    toolbar_->hide();
    return;
  }
  PluginToolbar& bar = ToolbarRegistry::Instance().ToolbarOf(record_.toolbar, "showing a panel");
  // A narrow panel shows its toolbar in rows, a row from each separator on.
  auto* rows = new QVBoxLayout(toolbar_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  QToolBar* row = nullptr;
  for (PluginToolButton* button : bar.ShownButtons()) {
    // The first button opens a row even without a separator before it.
    if (button->separator || row == nullptr) {
      row = new QToolBar;
      row->setIconSize(QSize(16, 16));
      row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      rows->addWidget(row);
      if (button->separator) continue;
    }
    auto* action = new QAction(QString::fromStdString(button->text()), row);
    if (button->icon != nullptr) action->setIcon(IconOf(button->icon));
    const char* buttonName = AtomText(button->name);
    action->setObjectName(QString::fromUtf8(buttonName != nullptr ? buttonName : ""));
    action->setToolTip(QString::fromStdString(button->helpText));
    // RefreshToolbar finds the button again through this pointer.
    action->setData(QVariant::fromValue(static_cast<void*>(button)));
    connect(action, &QAction::triggered, this, [this, button] {
      // A button with a menu but no procedure of its own only opens the menu; there is nothing to
      // execute.
      if (button->dropMenu != nullptr && button->execute.proc == nullptr) return;
      Told(this, [&] { button->Execute(); });
      // Executing may have changed what the other buttons depend on.
      RefreshToolbar();
    });
    if (button->dropMenu != nullptr) {
      auto* menu = new QMenu(this);
      HostMenu& model = HostMenu::FromHandle(button->dropMenu, "showing a panel");
      menu->setObjectName(QString::fromStdString(model.name()));
      // Holds the objects made for the menu's items between openings. It lives on the heap because
      // the handlers share it, and goes when the menu does.
      auto* made = new std::vector<QObject*>;
      connect(menu, &QObject::destroyed, [made] { delete made; });
      // Filled anew each time it opens, after its will-show procedure ran.
      connect(menu, &QMenu::aboutToShow, this, [this, menu, made, button] {
        Told(this, [&] { RunMenuWillShow(button->dropMenu); });
        // The last opening's objects are deleted here and not on closing, so they still exist when
        // a chosen item is carried out.
        for (QObject* object : *made) delete object;
        made->clear();
        menu->clear();
        *made = AddItemActions(*menu, HostMenu::FromHandle(button->dropMenu, "showing a panel"),
                               true, window());
        // Filled while it opens: its items' states are asked here.
        ShowItemStates(*menu, window());
      });
      action->setMenu(menu);
    }
    row->addAction(action);
    actions_.push_back(action);
    auto* widget = qobject_cast<QToolButton*>(row->widgetForAction(action));
    // With a procedure the button runs it and a separate arrow opens the menu; without one a press
    // anywhere opens the menu.
    if (widget != nullptr && action->menu() != nullptr)
      widget->setPopupMode(button->execute.proc != nullptr ? QToolButton::MenuButtonPopup
                                                           : QToolButton::InstantPopup);
  }
  // The options button needs a row to sit in, so a panel that shows no toolbar buttons has none.
  if (row != nullptr && record_.GetMenu != nullptr) AddOptionsButton(*row);
}

void PanelDock::AddOptionsButton(QToolBar& row) {
  // The panel's own menu (its options), at the end of the last row.
  auto* spacer = new QWidget(&row);
  // The empty widget takes up the free width and pushes the button to the right edge.
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row.addWidget(spacer);
  auto* options = new QAction(QStringLiteral("Options"), &row);
  options->setObjectName(QStringLiteral("panelOptions"));
  options->setToolTip(QStringLiteral("More commands of this panel"));
  connect(options, &QAction::triggered, this, [this, options, &row] {
    QWidget* widget = row.widgetForAction(options);
    // Opens the menu just below the button, or at the pointer when the row shows no widget for the
    // action.
    const QPoint at =
        widget != nullptr ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos();
    ShowPanelMenu(true, at);
  });
  row.addAction(options);
}

// Gathers many requests into one refresh: a hundred changes before the event loop turns again cost
// a single pass over the buttons.
void PanelDock::RefreshToolbarSoon() {
  if (toolbarRefreshQueued_) return;
  toolbarRefreshQueued_ = true;
  // With the dock as its context, the timer does not fire once the dock is gone.
  QTimer::singleShot(0, this, [this] {
    // Cleared before refreshing, so that a request made during the refresh queues another.
    toolbarRefreshQueued_ = false;
    RefreshToolbar();
  });
}

void PanelDock::RefreshToolbar() {
  for (QAction* action : actions_) {
    auto* button = static_cast<PluginToolButton*>(action->data().value<void*>());
    if (button == nullptr) continue;
    try {
      const StHostFrame frame;
      action->setVisible(button->IsVisible());
      // A button with a menu stays enabled so that the menu can be opened; its items have states
      // of their own.
      action->setEnabled(button->dropMenu != nullptr || button->IsEnabled());
    } catch (...) {
      // A button whose procedures fail is greyed, and the loop goes on to the next ones.
      action->setEnabled(false);
    }
  }
}

// Copies the view's selection change to the nodes, then tells the plug-in. All nodes are updated
// first, so that a callback asking for the selection sees the finished state and not one halfway.
void PanelDock::OnSelectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
  if (syncing_) return;
  std::vector<TreeNode*> changed;
  const auto note = [&](const QItemSelection& rows, bool now) {
    for (const QModelIndex& at : rows.indexes()) {
      TreeNode* node = TreeListModel::NodeOf(at);
      // A row whose node already agrees is left out and not reported.
      if (node == nullptr || node->selected == now) continue;
      model_->SetSelected(node, now);
      changed.push_back(node);
    }
  };
  note(deselected, false);
  note(selected, true);
  for (TreeNode* node : changed) {
    // An earlier callback in this loop may have removed the row.
    if (!model_->Contains(node) || record_.ItemStateChanged == nullptr) continue;
    Told(this, [&] { record_.ItemStateChanged(handle(), ItemOf(node), kVerdItemSelected); });
  }
  RefreshToolbarSoon();
}

void PanelDock::OnExpansion(const QModelIndex& index, bool expanded) {
  TreeNode* node = TreeListModel::NodeOf(index);
  // Expansion set by code arrives here too; syncing_ or the equal state stops it from being
  // reported twice.
  if (node == nullptr || syncing_ || node->expanded == expanded) return;
  node->expanded = expanded;
  if (record_.ItemStateChanged != nullptr)
    Told(this, [&] { record_.ItemStateChanged(handle(), ItemOf(node), kVerdItemExpanded); });
}

// The way for code to change a row's flag: node first, then view, then plug-in. Nothing happens
// when the value is already set.
void PanelDock::SetFlag(TreeNode* node, std::int32_t flag, bool value) {
  if ((flag == kVerdItemSelected ? node->selected : node->expanded) == value) return;
  if (flag == kVerdItemSelected)
    model_->SetSelected(node, value);
  else
    node->expanded = value;
  const QModelIndex at = model_->IndexOf(node);
  // During a reset the view is left alone; EndUpdate brings it in line with the nodes afterwards.
  if (at.isValid() && !model_->resetting()) {
    syncing_ = true;
    if (flag == kVerdItemSelected) {
      list_->selectionModel()->select(
          at, (value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                  QItemSelectionModel::Rows);
    } else {
      list_->setExpanded(at, value);
    }
    syncing_ = false;
  }
  // Called without Told, so a failure goes to whoever set the flag instead of being shown to the
  // user.
  if (record_.ItemStateChanged != nullptr) record_.ItemStateChanged(handle(), ItemOf(node), flag);
}

// Opens in the view the rows whose nodes are marked expanded. The walk meets parents and children
// alike, and no callback runs because syncing_ is set.
void PanelDock::ApplyExpansion() {
  syncing_ = true;
  model_->Walk(nullptr, [&](TreeNode* node) {
    if (node->expanded) list_->setExpanded(model_->IndexOf(node), true);
    return true;
  });
  syncing_ = false;
}

// Collects the selected rows and sets them in one call, replacing whatever the view had selected.
void PanelDock::ApplySelection() {
  QItemSelection rows;
  for (const TreeNode* node : model_->Selected()) {
    const QModelIndex at = model_->IndexOf(node);
    rows.select(at, at);
  }
  syncing_ = true;
  list_->selectionModel()->select(rows,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  syncing_ = false;
}

void PanelDock::EndUpdate() {
  // False from the model means there is nothing to restore yet, so the view is left as it is.
  if (!model_->EndUpdate()) return;
  ApplyExpansion();
  ApplySelection();
}

// Opens the rows above the node, but not the node itself, and then scrolls to it. The nodes are
// marked as well, so the expansion lasts through a later reset; the plug-in is not told.
void PanelDock::Reveal(TreeNode* node) {
  syncing_ = true;
  for (TreeNode* up = node->parent; up != nullptr && up != model_->root(); up = up->parent) {
    up->expanded = true;
    list_->setExpanded(model_->IndexOf(up), true);
  }
  syncing_ = false;
  list_->scrollTo(model_->IndexOf(node));
}

void PanelDock::OnContextMenu(const QPoint& at) {
  ShowPanelMenu(false, list_->viewport()->mapToGlobal(at));
}

// Asks the plug-in for a menu, shows it and runs the chosen item. pullRight is true from the
// options button and false for a context menu.
void PanelDock::ShowPanelMenu(bool pullRight, const QPoint& globalAt) {
  if (record_.GetMenu == nullptr || clientData_ == nullptr) return;
  VerdMenu handle = nullptr;
  Told(this, [&] { handle = record_.GetMenu(this->handle(), pullRight); });
  if (handle == nullptr) return;
  QMenu shown(this);
  HostMenu& menu = HostMenu::FromHandle(handle, "showing a panel's menu");
  shown.setObjectName(QString::fromStdString(menu.name()));
  const std::vector<QObject*> made = AddItemActions(shown, menu, false, window());
  QAction* chosen = shown.exec(globalAt);
  // The item is looked up through the chosen action, so it must run before the made objects are
  // deleted.
  if (HostMenuItem* item = ItemOfAction(chosen)) RunItemReporting(*item, window());
  for (QObject* object : made) delete object;
  // The callback's menu arrives with a reference that is given up here, after its last use.
  menu.Release();
  // The command may have changed what the buttons show.
  RefreshToolbar();
}

// Opens an editor over the row. Both the text and the end callback must exist, as typed text could
// not be handed back otherwise; a null text means that this row is not edited.
void PanelDock::BeginEdit(TreeNode* node) {
  if (record_.GetItemEditText == nullptr || record_.EndItemEdit == nullptr) return;
  const char* text = record_.GetItemEditText(handle(), ItemOf(node));
  if (text == nullptr) return;
  FinishEdit(true);
  // The row must be visible before its rectangle is asked for, or the editor would have no place.
  Reveal(node);
  QRect box = list_->visualRect(model_->IndexOf(node));
  // A low row still gets a usable editor: 20 pixels become 64, while a row of 90 keeps its height.
  box.setHeight(std::max(box.height(), kEditorMinimumHeight));
  editor_ = new QPlainTextEdit(list_->viewport());
  editor_->setObjectName(QStringLiteral("panelEditor"));
  editor_->setPlainText(QString::fromUtf8(text));
  editor_->setGeometry(box);
  // The filter lets Escape cancel, and Return or a loss of focus commit.
  editor_->installEventFilter(this);
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowEditorMenu(at); });
  edited_ = node;
  editor_->show();
  editor_->setFocus();
  editor_->moveCursor(QTextCursor::End);
}

void PanelDock::ShowEditorMenu(const QPoint& at) {
  if (editor_ == nullptr || edited_ == nullptr) return;
  const QPoint globalAt = editor_->mapToGlobal(at);
  VerdMenu handle = nullptr;
  if (record_.GetEditMenu != nullptr && clientData_ != nullptr)
    Told(this, [&] { handle = record_.GetEditMenu(this->handle(), ItemOf(edited_)); });
  // Without a menu from the plug-in, the text editor's standard one is shown.
  if (handle == nullptr) {
    const std::unique_ptr<QMenu> own(editor_->createStandardContextMenu());
    own->exec(globalAt);
    return;
  }
  QMenu shown(this);
  HostMenu& menu = HostMenu::FromHandle(handle, "showing a row editor's menu");
  shown.setObjectName(QString::fromStdString(menu.name()));
  const std::vector<QObject*> made = AddItemActions(shown, menu, false, window());
  QAction* chosen = shown.exec(globalAt);
  if (HostMenuItem* item = ItemOfAction(chosen)) RunItemReporting(*item, window());
  for (QObject* object : made) delete object;
  menu.Release();
}

// Tells whether a command would do something now. Without an open editor the answer is false for
// every command.
bool PanelDock::CanEdit(std::int32_t command) const {
  if (editor_ == nullptr) return false;
  const bool selected = editor_->textCursor().hasSelection();
  switch (command) {
    case kVerdEditCut:
    case kVerdEditDelete:
      return selected && !editor_->isReadOnly();
    case kVerdEditCopy:
      return selected;
    case kVerdEditPaste:
      return editor_->canPaste();
    case kVerdEditSelectAll:
      return !editor_->document()->isEmpty();
    case kVerdEditUndo:
      return editor_->document()->isUndoAvailable();
    case kVerdEditRedo:
      return editor_->document()->isRedoAvailable();
    default:
      return false;
  }
}

bool PanelDock::Edit(std::int32_t command) {
  // Also makes sure that an editor is open, so the cases below can use it unchecked.
  if (!CanEdit(command)) return false;
  switch (command) {
    case kVerdEditCut:
      editor_->cut();
      break;
    case kVerdEditCopy:
      editor_->copy();
      break;
    case kVerdEditPaste:
      editor_->paste();
      break;
    case kVerdEditDelete:
      editor_->textCursor().removeSelectedText();
      break;
    case kVerdEditSelectAll:
      editor_->selectAll();
      break;
    case kVerdEditUndo:
      editor_->undo();
      break;
    case kVerdEditRedo:
      editor_->redo();
      break;
    default:
      return false;
  }
  // A command from a menu or button may have taken the focus away; typing should go on in the
  // editor.
  editor_->setFocus();
  return true;
}

// Closes the editor and hands its text to the plug-in, or null when the edit is cancelled. Without
// an open edit it does nothing, so it may be called freely.
void PanelDock::FinishEdit(bool commit) {
  if (editor_ == nullptr || edited_ == nullptr) return;
  TreeNode* node = edited_;
  const std::string text = editor_->toPlainText().toStdString();
  // The members are cleared before the plug-in is called, so that a nested call, such as from a
  // callback that removes the row, returns at the top.
  edited_ = nullptr;
  // Hiding the editor takes its focus, and the filter would answer that by committing, even for a
  // cancelled edit.
  editor_->removeEventFilter(this);
  editor_->hide();
  editor_->deleteLater();
  editor_ = nullptr;
  // The row may be gone by now, and then there is nobody to give the text to.
  if (!model_->Contains(node)) return;
  Told(this, [&] {
    record_.EndItemEdit(handle(), ItemOf(node), commit ? text.c_str() : nullptr, commit);
  });
  list_->setFocus();
}

// Handles events of the editor, the list and its viewport before they do. Returning true keeps an
// event from its widget; what is not handled goes on to it.
bool PanelDock::eventFilter(QObject* watched, QEvent* event) {
  if (editor_ != nullptr && watched == editor_) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape) {
        FinishEdit(false);
        return true;
      }
      // Shift with Return goes on to the editor and breaks the line instead of committing.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          !(key->modifiers() & Qt::ShiftModifier)) {
        FinishEdit(true);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      // A menu over the editor (its context menu) leaves it open.
      FinishEdit(true);
    }
    return false;
  }
  if (watched == list_->viewport() && event->type() == QEvent::Resize) {
    // Rows wrap their texts to the list's width: a new width, new heights.
    const auto* resize = static_cast<QResizeEvent*>(event);
    // Laid out in the next turn of the event loop, after the view has handled the resize; a change
    // of height alone needs no new layout.
    if (resize->size().width() != resize->oldSize().width())
      QTimer::singleShot(0, list_, [list = list_] { list->doItemsLayout(); });
  }
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
        record_.DeleteSelection != nullptr && clientData_ != nullptr) {
      Told(this, [&] {
        if (record_.CanDeleteSelection == nullptr || record_.CanDeleteSelection(handle()))
          record_.DeleteSelection(handle());
      });
      // The key counts as handled even when CanDeleteSelection says no.
      return true;
    }
  }
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // A click on the row that alone is selected opens its text for editing.
    const auto* release = static_cast<QMouseEvent*>(event);
    TreeNode* node = TreeListModel::NodeOf(list_->indexAt(release->position().toPoint()));
    // Taken and cleared at each release, so one press can open at most one edit. The release must
    // be on the pressed row, and that row must still exist and be selected.
    TreeNode* pressed = std::exchange(editOnRelease_, nullptr);
    if (node != nullptr && node == pressed && model_->Contains(node) && node->selected)
      Told(this, [&] { BeginEdit(node); });
  }
  // A double click activates the row, so its second release must not open the editor.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick)
    editOnRelease_ = nullptr;
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex at = list_->indexAt(press->position().toPoint());
    TreeNode* node = TreeListModel::NodeOf(at);
    // The filter runs before the view handles the press, so this is the selection from before the
    // click. A first click on a row therefore only selects it; the next one may open its text.
    const std::size_t selected = model_->selectedCount();
    // A press on the row's expand arrow (left of its own rectangle) only
    // opens or closes it.
    const bool onRow = list_->visualRect(at).contains(press->position().toPoint());
    editOnRelease_ = node != nullptr && onRow && node->selected && selected == 1 &&
                             press->button() == Qt::LeftButton &&
                             press->modifiers() == Qt::NoModifier
                         ? node
                         : nullptr;
  }
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress &&
      record_.ItemCheckClicked != nullptr) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex at = list_->indexAt(press->position().toPoint());
    TreeNode* node = TreeListModel::NodeOf(at);
    if (node != nullptr && press->button() == Qt::LeftButton &&
        RowPainter::OnCheckMark(list_->visualRect(at), press->position().toPoint())) {
      // Stays -1 when the record has no GetItemCheck; a row with a negative check has no mark to
      // click, and the press then goes on as an ordinary one.
      std::int32_t check = -1;
      Told(this, [&] {
        if (record_.GetItemCheck != nullptr) check = record_.GetItemCheck(handle(), ItemOf(node));
        if (check >= 0) record_.ItemCheckClicked(handle(), ItemOf(node));
      });
      if (check >= 0) {
        // A click on the mark must not also open the text, and returning true below keeps the view
        // from changing the selection.
        editOnRelease_ = nullptr;
        list_->viewport()->update();
        return true;
      }
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

}  // namespace verdant
