// The window's commands: menu items and toolbar buttons by name, and their
// enabled states.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

#include <cmath>

#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/comments/textedit/typing_commands.h"
#include "host/console/console_dock.h"
#include "host/guard/event_guard.h"
#include "host/media/spelling/spelling_check_dialog.h"
#include "host/organizer/organizer_window.h"
#include "host/records/viewer_front.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/viewer/find/find_bar.h"
#include "host/viewer/messagebar/message_bar_control.h"
#include "host/viewer/navigation/page_field.h"
#include "host/viewer/navigation/thumbnail_pane.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/widgets/prefs_pages.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {
// Builds the window's actions, lays them out in menus and a toolbar, and keeps their state in step
// with the document. AddCommand files an action in commands_ under its name, and the builders and
// Refresh find it again by that name, so BuildCommands has to run before BuildMenus, BuildToolBar
// and the first Refresh. A triggered command runs under RunGuarded and then calls Refresh. Refresh
// derives titles, enabled states and check marks anew from document_, canvas_ and tools_ rather
// than tracking single changes.
constexpr int kPercent = 100;
}  // namespace

// The window owns the action as its parent, while commands_ holds a plain pointer. A second call
// with the same name replaces the map entry, but the earlier action lives on as a child of the
// window.
QAction* ViewerWindow::AddCommand(const std::string& name, const QString& text,
                                  const QKeySequence& key, std::function<void()> run) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromStdString(name));
  if (!key.isEmpty()) action->setShortcut(key);
  // name and run are captured by value because the slot outlives this call.
  connect(action, &QAction::triggered, this, [this, name, run = std::move(run)] {
    // The temporary string behind c_str() lives until the end of this statement, so the message
    // stays valid throughout the guarded run.
    RunGuarded(this, ("The command " + name + " failed").c_str(), run);
    Refresh();
  });
  commands_[name] = action;
  return action;
}

// navigation_, console_ and the tools in tools_ must exist by now, since their actions are made or
// taken here. pageField_ and findBar_ are used only when a command is triggered.
void ViewerWindow::BuildCommands() {
  ViewerWindow* const self = this;
  // The helpers ask for the canvas when the command is triggered, not when it is built, because
  // the canvas is there only while a document is shown. Without one the command does nothing.
  const auto onCanvas = [self](void (PageCanvas::*step)()) {
    return [self, step] {
      if (PageCanvas* canvas = self->canvas()) (canvas->*step)();
    };
  };
  const auto fit = [self](PageCanvas::Fit how) {
    return [self, how] {
      if (PageCanvas* canvas = self->canvas()) canvas->SetFit(how);
    };
  };
  // pageOf gets the live canvas and answers a page index counted from 0. Previous on page 0 would
  // give -1, and Next on the last page would give pageCount; Refresh disables both commands at
  // those ends, which also silences their shortcuts.
  const auto goTo = [self](auto pageOf) {
    return [self, pageOf] {
      if (PageCanvas* canvas = self->canvas()) canvas->GoToPage(pageOf(*canvas));
    };
  };
  AddCommand("Open", QStringLiteral("&Open\u2026"), QKeySequence::Open, [this] { Open(); });
  AddCommand("Save", QStringLiteral("&Save"), QKeySequence::Save, [this] { Save(); });
  AddCommand("SaveAs", QStringLiteral("Save &As\u2026"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
  AddCommand("ExportComments", QStringLiteral("E&xport Comments\u2026"), {},
             [this] { ExportComments(); });
  AddCommand("ImportComments", QStringLiteral("&Import Comments\u2026"), {},
             [this] { ImportComments(); });
  AddCommand("Print", QStringLiteral("&Print\u2026"), QKeySequence::Print, [this] { Print(); });
  // Like Open and Quit, this is missing from the list Refresh disables, as it needs no document.
  AddCommand("Organizer", QStringLiteral("Or&ganizer\u2026"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
             [] { organizer::OrganizerWindow::Show(); });
  AddCommand("Close", QStringLiteral("&Close"), QKeySequence::Close, [this] { CloseDocument(); });
  AddCommand("Quit", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { app_.QuitAll(); });
  AddCommand("Undo", QStringLiteral("&Undo"), QKeySequence::Undo, [this] { Undo(); });
  AddCommand("Redo", QStringLiteral("&Redo"), QKeySequence::Redo, [this] { Redo(); });
  // Adds Cut, Copy, Paste, Delete and SelectAll, which the Edit menu and RefreshAuthoring look up
  // by name.
  BuildAuthoringCommands();
  BuildGridCommands();
  AddCommand("CheckSpelling", QStringLiteral("Check &Spelling of Comments\u2026"),
             QKeySequence(Qt::Key_F7), [this] {
               if (document_ == nullptr || canvas_ == nullptr) return;
               spelling::CheckCommentSpelling(this,
                                              CurrentViewerFront()->DocOfPDDoc(document_->doc()),
                                              canvas_->layout().pageCount());
             });
  // The window lists the viewer's own pages and those plug-ins add.
  AddCommand("Preferences", QStringLiteral("Pr&eferences\u2026"),
             QKeySequence(Qt::CTRL | Qt::Key_K), [this] { widgets::ShowPrefsWindow(this); });
  QAction* zoomIn = AddCommand("ZoomIn", QStringLiteral("Zoom &In"), QKeySequence::ZoomIn,
                               onCanvas(&PageCanvas::ZoomIn));
  // Ctrl+= as well: plus needs Shift on many keyboards.
  zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  AddCommand("ZoomOut", QStringLiteral("Zoom &Out"), QKeySequence::ZoomOut,
             onCanvas(&PageCanvas::ZoomOut));
  AddCommand("ActualSize", QStringLiteral("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0),
             [this] {
               // Zoom is a factor, so 1 is what the toolbar shows as 100%.
               if (canvas_ != nullptr) canvas_->SetZoom(1);
             });
  AddCommand("FitPage", QStringLiteral("Fit &Page"), QKeySequence(Qt::CTRL | Qt::Key_1),
             fit(PageCanvas::Fit::kPage));
  AddCommand("FitWidth", QStringLiteral("Fit &Width"), QKeySequence(Qt::CTRL | Qt::Key_2),
             fit(PageCanvas::Fit::kWidth));
  // The pane makes its own show and hide action, so it is entered in commands_ by hand. It
  // bypasses AddCommand: triggering it neither goes through RunGuarded nor calls Refresh.
  QAction* pane = navigation_->toggleViewAction();
  pane->setText(QStringLiteral("&Navigation Pane"));
  pane->setShortcut(QKeySequence(Qt::Key_F4));
  pane->setObjectName(QStringLiteral("ShowNavigation"));
  commands_["ShowNavigation"] = pane;
  QAction* console = console_->toggleViewAction();
  console->setText(QStringLiteral("&Console"));
  console->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
  console->setObjectName(QStringLiteral("ShowConsole"));
  // toggled, unlike triggered, also fires when the check mark changes without a click, so the
  // input line gets the focus however the console comes to be shown.
  connect(console, &QAction::toggled, this, [this](bool shown) {
    if (shown) console_->input()->setFocus();
  });
  commands_["ShowConsole"] = console;
  AddCommand("FirstPage", QStringLiteral("&First Page"), QKeySequence(Qt::Key_Home),
             goTo([](const PageCanvas&) { return 0; }));
  AddCommand("PreviousPage", QStringLiteral("&Previous Page"), QKeySequence(Qt::Key_PageUp),
             goTo([](const PageCanvas& view) { return view.currentPage() - 1; }));
  AddCommand("NextPage", QStringLiteral("&Next Page"), QKeySequence(Qt::Key_PageDown),
             goTo([](const PageCanvas& view) { return view.currentPage() + 1; }));
  AddCommand("LastPage", QStringLiteral("&Last Page"), QKeySequence(Qt::Key_End),
             goTo([](const PageCanvas& view) { return view.layout().pageCount() - 1; }));
  // Toolbar buttons show the icon text and menus the full text, so the bar reads "Previous" where
  // the menu reads "Previous Page".
  command("PreviousPage")->setIconText(QStringLiteral("Previous"));
  command("NextPage")->setIconText(QStringLiteral("Next"));
  AddCommand("GoToPage", QStringLiteral("&Go to Page\u2026"), QKeySequence(Qt::CTRL | Qt::Key_G),
             [this] {
               // Only moves the focus. With the old number selected, typing replaces it.
               pageField_->edit()->setFocus();
               pageField_->edit()->selectAll();
             });
  AddCommand("Find", QStringLiteral("&Find in Comments\u2026"), QKeySequence::Find, [this] {
    if (document_ != nullptr) findBar_->Open();
  });
  // An action group is exclusive by default, so checking one tool unchecks the one before.
  toolGroup_ = new QActionGroup(this);
  for (const auto& tool : tools_.tools()) {
    const std::string name = tool->name();
    // The tool Hand becomes the command "Tool:Hand", the name used by the menus, the toolbar and
    // Refresh. The slot keeps the name instead of a pointer, so the tool is looked up at the
    // moment it is activated.
    QAction* action = AddCommand(kToolPrefix + name, QString::fromStdString(tool->label()), {},
                                 [this, name] { tools_.Activate(name); });
    action->setCheckable(true);
    toolGroup_->addAction(action);
  }
}

// Each name must already be in commands_; an empty string stands for a separator.
void ViewerWindow::BuildMenus() {
  const auto fill = [this](const QString& title, std::initializer_list<const char*> names) {
    QMenu* menu = menuBar()->addMenu(title);
    // remove works on a copy, so the shown title keeps its mnemonic: "&File" gives the object name
    // "File".
    menu->setObjectName(QString(title).remove(QLatin1Char('&')));  // plug-ins find it so
    for (const char* name : names) {
      if (*name == '\0') {
        menu->addSeparator();
      } else {
        menu->addAction(command(name));
      }
    }
  };
  fill(QStringLiteral("&File"), {"Open", "Organizer", "", "Save", "SaveAs", "", "ExportComments",
                                 "ImportComments", "", "Print", "", "Close", "Quit"});
  fill(QStringLiteral("&Edit"), {"Undo", "Redo", "", "Cut", "Copy", "Paste", "Delete", "",
                                 "SelectAll", "", "Find", "CheckSpelling", "", "Preferences"});
  fill(QStringLiteral("&View"),
       {"ZoomIn", "ZoomOut", "ActualSize", "FitPage", "FitWidth", "", "Tool:Select", "Tool:Hand",
        "", "ShowGrid", "SnapToGrid", "", "ShowNavigation", "ShowConsole"});
  fill(QStringLiteral("&Document"),
       {"FirstPage", "PreviousPage", "NextPage", "LastPage", "", "GoToPage"});
}

void ViewerWindow::BuildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Tools"));
  bar->setObjectName(QStringLiteral("toolbar"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addAction(command("Open"));
  bar->addAction(command("Save"));
  bar->addSeparator();
  bar->addAction(command("Tool:Select"));
  bar->addAction(command("Tool:Hand"));
  bar->addSeparator();
  // The bar's own minus and plus stand for Zoom Out and Zoom In, and are
  // greyed with them when no document is shown.
  const auto standIn = [&](const QString& text, const char* name, const char* tip,
                           const char* commandName) {
    // A separate action lets the bar show a bare sign while the menu keeps its words. Triggering
    // is passed to the real command, which brings its guard and its Refresh along.
    QAction* button = bar->addAction(text);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(tip));
    QAction* target = command(commandName);
    // enabledChanged reports only later changes, so the present state is copied first.
    button->setEnabled(target->isEnabled());
    connect(button, &QAction::triggered, target, &QAction::trigger);
    connect(target, &QAction::enabledChanged, button, &QAction::setEnabled);
  };
  standIn(QStringLiteral("\u2212"), "zoomOutButton", "Zoom Out", "ZoomOut");
  auto* zoom = new QLabel;
  // Refresh finds the label by this name; no member points to it.
  zoom->setObjectName(QStringLiteral("zoomLabel"));
  // Room for four digits keeps the buttons beside it from shifting as the zoom goes from, say, 75%
  // to 400%.
  zoom->setMinimumWidth(zoom->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
  zoom->setAlignment(Qt::AlignCenter);
  bar->addWidget(zoom);
  standIn(QStringLiteral("+"), "zoomInButton", "Zoom In", "ZoomIn");
  bar->addAction(command("FitWidth"));
  bar->addAction(command("FitPage"));
  bar->addSeparator();
  bar->addAction(command("PreviousPage"));
  bar->addWidget(pageField_);
  bar->addAction(command("NextPage"));
}

// Looks commands up without checking for null, so every name used here must be registered before
// the first call.
void ViewerWindow::Refresh() {
  const bool open = document_ != nullptr && canvas_ != nullptr;
  // Stays false if reading the state fails, and the title then carries no star.
  bool modified = false;
  if (document_ != nullptr)
    RunGuarded(this, "The document could not be read", [&] { modified = document_->modified(); });
  setWindowTitle(open ? document_->displayName() + (modified ? QStringLiteral("*") : QString()) +
                            QStringLiteral(" \u2014 verdant")
                      : QStringLiteral("verdant"));
  for (const char* name : {"Save", "SaveAs", "ExportComments", "ImportComments", "Print", "Close",
                           "ZoomIn", "ZoomOut", "ActualSize", "FitPage", "FitWidth", "FirstPage",
                           "LastPage", "GoToPage", "Find", "ShowGrid", "SnapToGrid"})
    command(name)->setEnabled(open);
  command("ShowGrid")->setChecked(GridShown());
  command("SnapToGrid")->setChecked(prefs::GetPrefBool("Originals", "SnapToGrid", false));
  // Pages count from 0; -1 of 0 stands for no document. With 5 pages, page 0 disables Previous,
  // and page 4 disables Next because 4 + 1 < 5 is false.
  const int page = open ? canvas_->currentPage() : -1;
  const int pages = open ? canvas_->layout().pageCount() : 0;
  command("PreviousPage")->setEnabled(open && page > 0);
  command("NextPage")->setEnabled(open && page + 1 < pages);
  UndoStack* undo = open ? &document_->undo() : nullptr;
  // The label is added only while the step is possible: "Move" gives "&Undo Move", otherwise the
  // text falls back to plain "&Undo".
  const auto history = [](QAction* action, const char* verb, bool can, const std::string& label) {
    action->setEnabled(can);
    action->setText(
        QString::fromUtf8(verb) +
        (can && !label.empty() ? QStringLiteral(" ") + QString::fromStdString(label) : QString()));
  };
  // While a comment's text is typed, they take back and redo typing.
  const bool typing = open && text_edit::IsTyping(documentHandle());
  // Typing takes precedence over the document's undo stack, so Undo is enabled even when that
  // stack is empty. undo is null while nothing is open.
  history(command("Undo"), "&Undo", typing || (undo != nullptr && undo->canUndo()),
          typing            ? "Typing"
          : undo != nullptr ? undo->undoLabel()
                            : std::string());
  history(command("Redo"), "&Redo", typing || (undo != nullptr && undo->canRedo()),
          typing            ? "Typing"
          : undo != nullptr ? undo->redoLabel()
                            : std::string());
  RefreshAuthoring();
  // Every tool in tools_ needs its "Tool:" command by now, so a tool that joins later has to bring
  // one before the next Refresh.
  for (const auto& tool : tools_.tools()) {
    QAction* action = command(kToolPrefix + tool->name());
    action->setEnabled(open);
    // setChecked emits toggled but not triggered, the signal AddCommand listens to, so marking the
    // active tool does not activate it again or come back into Refresh.
    action->setChecked(&tools_.active() == tool.get());
  }
  // Asked on every Refresh, so the item appears once there are pages to show.
  command("Preferences")->setVisible(!widgets::PrefsPages::Empty());
  command("Preferences")->setEnabled(!widgets::PrefsPages::Empty());
  command("CheckSpelling")->setEnabled(open && spelling::CanCheckComments());
  // Null until the plug-in toolbars are made, and Refresh may run before that.
  if (pluginToolbars_ != nullptr) pluginToolbars_->Refresh();
  if (document_ != nullptr)
    if (MessageBarControl* bars = MessageBarControl::Of(document_->handle()))
      bars->RefreshButtons();
  pageField_->Show(page, pages);
  // Rounded to a whole percent: a zoom of 0.333 gives 33.3 and shows "33%". The label is not found
  // before BuildToolBar has run, and is emptied when nothing is open.
  if (auto* zoom = findChild<QLabel*>(QStringLiteral("zoomLabel")))
    zoom->setText(open ? QStringLiteral("%1%").arg(std::lround(canvas_->zoom() * kPercent))
                       : QString());
  if (open) navigation_->ShowCurrent(page);
}

}  // namespace verdant
