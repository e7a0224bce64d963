/*
 * Runs the windowed program: RunViewer makes the Qt application and a ViewerApp, opens what the
 * request names and enters the event loop. ViewerApp keeps no list of windows; it asks
 * ViewerWindow::All() each time and finds documents by comparing handles, so a handle whose window
 * has closed simply matches nothing. While it lives it stands as viewer front, tool chooser and
 * console sink for the rest of the host, and its destructor must withdraw these. Files and links
 * arriving later go through TakeHandedOver, which opens them in batches and reports each batch's
 * failures in one alert.
 */
#include "host/window/viewer_app.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "host/bars/menus/host_commands.h"
#include "host/bars/toolbars/tool_choice.h"
#include "host/commands/command_links.h"
#include "host/comments/context/annot_accessibility.h"
#include "host/console/console_dock.h"
#include "host/guard/event_guard.h"
#include "host/opening/fdf_opening.h"
#include "host/organizer/organizer_window.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"
#include "host/script/script_console.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/widgets/theme/visible_check_style.h"
#include "host/window/event_pump.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {

// A variable set to the empty string counts as not set.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

/// Where console.log goes outside a console run: the front window's console.
void RouteConsole() {
  SetConsoleSink([](std::string_view line) {
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    auto* front = dynamic_cast<ViewerWindow*>(QApplication::activeWindow());
    // When a dialog or another program is in front, the active window is no ViewerWindow, so the
    // first viewer window among the top levels takes the line. With none open it goes to standard
    // output.
    if (front == nullptr) {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if ((front = dynamic_cast<ViewerWindow*>(widget)) != nullptr) break;
    }
    if (front == nullptr) {
      std::fprintf(stdout, "%s\n", text.toUtf8().constData());
      return;
    }
    front->console()->Print(text);
  });
}

}  // namespace

std::string MissingDisplay() {
  // Any one of the three will do. QT_QPA_PLATFORM counts because it can pick a Qt platform, such
  // as offscreen, that needs no display. An empty answer means nothing is missing.
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM")) return {};
  return "there is no display for the window; to run a script without one use "
         "verdant --batch SCRIPT.js IN.pdf";
}

ViewerApp::ViewerApp() : pump_(std::make_unique<EventPump>()) {
  RouteConsole();
  // A palette or dialog that takes the focus leaves its viewer window the front one.
  focusFollowed_ =
      QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
        if (now != nullptr && dynamic_cast<ViewerWindow*>(now->window()) != nullptr)
          lastFront_ = now->window();
      });
  InstallCommentAccessibility();
  SetViewerFront(this);
  SetToolChooser(this);
  // Both callbacks capture this, so the destructor has to replace them before the app is gone.
  SetWindowCommandFront({
      .command = [this](const std::string& name) -> QAction* {
        ViewerWindow* window = frontWindow();
        return window != nullptr ? window->command(name) : nullptr;
      },
      .isOpen =
          [this](void* document) {
            for (ViewerWindow* window : windows())
              if (window->document() == document) return true;
            return false;
          },
  });
}

ViewerApp::~ViewerApp() {
  // Cut first, because closing the windows below moves the focus and the handler would go on
  // writing lastFront_.
  QObject::disconnect(focusFollowed_);
  // The roles are given up only if this app still holds them; whoever has taken one over since
  // keeps it.
  if (CurrentViewerFront() == this) SetViewerFront(nullptr);
  if (CurrentToolChooser() == this) SetToolChooser(nullptr);
  SetWindowCommandFront({});
  // The organizer lets go of its documents before the windows close theirs.
  organizer::OrganizerWindow::CloseCurrent();
  // windows() returns its own vector, so windows dropping out of the global list as they are
  // deleted do not disturb the loop.
  for (ViewerWindow* window : windows()) delete window;
  // What closing the windows posted (an edit committed as its list closed)
  // runs now: no event loop will run it later.
  RunGuarded(nullptr, "Background work failed", [] { RunDeferredCalls(); });
  // Comes after the deferred calls, which may still log; by then no viewer window is left and
  // their lines go to standard output.
  SetConsoleSink({});
}

std::vector<ViewerWindow*> ViewerApp::windows() const { return ViewerWindow::All(); }

// Prefers the active viewer window, then the one that last held the focus, then the first in the
// list. With a floating palette active, the second rule keeps commands going to the window the
// user came from.
ViewerWindow* ViewerApp::frontWindow() const {
  if (auto* active = dynamic_cast<ViewerWindow*>(QApplication::activeWindow())) return active;
  const std::vector<ViewerWindow*> all = windows();
  // lastFront_ is only compared with the open windows, so a window that is no longer listed is
  // never returned.
  for (ViewerWindow* window : all)
    if (window == lastFront_.data()) return window;
  return all.empty() ? nullptr : all.front();
}

VerdToolRecord* ViewerApp::ActiveToolRecord() const {
  ViewerWindow* window = frontWindow();
  return window != nullptr ? window->activeToolRecord() : nullptr;
}

bool ViewerApp::ActivateToolRecord(VerdToolRecord* record, bool persistent) {
  ViewerWindow* window = frontWindow();
  return window != nullptr && window->ActivateToolRecord(record, persistent);
}

VXDoc ViewerApp::ActiveDoc() const {
  ViewerWindow* window = frontWindow();
  return window != nullptr ? window->documentHandle() : nullptr;
}

VXDoc ViewerApp::DocOfPDDoc(PDDoc doc) const {
  for (ViewerWindow* window : windows())
    if (window->document() != nullptr && window->document()->doc() == doc)
      return window->documentHandle();
  return nullptr;
}

std::vector<VXDoc> ViewerApp::OpenDocs() const {
  std::vector<VXDoc> docs;
  for (ViewerWindow* window : windows())
    if (window->document() != nullptr) docs.push_back(window->documentHandle());
  return docs;
}

std::string ViewerApp::WindowTitleOf(VXDoc doc) const {
  // Null is turned away here and in the lookups below, so that it cannot match a window whose own
  // handle is null and lead to using a document that is not there.
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc)
      return window->document()->displayName().toStdString();
  return {};
}

UndoStack* ViewerApp::UndoOf(VXDoc doc) const {
  // Only a document still open in a window: a stale handle finds nothing.
  for (ViewerWindow* window : windows())
    if (window->documentHandle() == doc && doc != nullptr) return &window->document()->undo();
  return nullptr;
}

bool ViewerApp::Choose(const std::string& name, bool persistent) {
  ViewerWindow* window = frontWindow();
  return window != nullptr && window->tools().Activate(name, persistent);
}

std::string ViewerApp::PreviousName() const {
  ViewerWindow* window = frontWindow();
  const ViewTool* previous = window != nullptr ? window->tools().previous() : nullptr;
  return previous != nullptr ? previous->name() : std::string();
}

VXPageView ViewerApp::PageViewOf(VXDoc doc) const {
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc && window->canvas() != nullptr)
      return window->canvas()->handle();
  return nullptr;
}

AnnotSelection* ViewerApp::SelectionOf(VXDoc doc) const {
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc) return &window->document()->selection();
  return nullptr;
}

void ViewerApp::RepaintAll() {
  for (ViewerWindow* window : windows())
    if (window->canvas() != nullptr) window->canvas()->viewport()->update();
}

void ViewerApp::ShowError(const std::string& why) {
  ReportFailure(frontWindow(), QStringLiteral("The plug-in failed"), QString::fromStdString(why));
}

void ViewerApp::RunCommentsFileCommand(VXDoc doc, bool import) {
  for (ViewerWindow* window : windows()) {
    if (doc == nullptr || window->documentHandle() != doc) continue;
    if (import) {
      window->ImportComments();
    } else {
      window->ExportComments();
    }
    return;
  }
  // Unlike the lookups, which answer null or empty, a handle that matches no window raises an
  // error here, and so does a null handle.
  RaiseError(kErrBadParameter, "a comments file command: no window shows the document");
}

VXDoc ViewerApp::OpenUntitledWindow(const std::string& path) {
  // Passing true also skips the comments file check in OpenWindow, and OpenDocInWindow will later
  // pass this window over.
  ViewerWindow* window = OpenWindow(path, true);
  return window == nullptr ? nullptr : window->documentHandle();
}

PDDoc ViewerApp::PDDocOf(VXDoc doc) const {
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc) return window->document()->doc();
  return nullptr;
}

std::string ViewerApp::PathOf(VXDoc doc) const {
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc) return window->document()->savePath();
  return {};
}

bool ViewerApp::ShowFileInWindow(const std::string& path) {
  return OpenDocInWindow(path) != nullptr;
}

VXDoc ViewerApp::OpenDocInWindow(const std::string& path) {
  std::error_code error;
  for (ViewerWindow* window : windows()) {
    // An untitled window does not stand for its path: opening that path by name gets a window of
    // its own.
    if (window->document() == nullptr || window->document()->untitled()) continue;
    const std::string& shown = window->document()->savePath();
    // The plain comparison settles the usual case. equivalent() also matches other spellings and
    // links, such as dir/../a.pdf and a.pdf, and with the error argument it answers false for a
    // missing file instead of throwing.
    if (shown == path || std::filesystem::equivalent(shown, path, error)) {
      window->show();
      window->raise();
      window->activateWindow();
      return window->documentHandle();
    }
  }
  ViewerWindow* opened = OpenWindow(path, false);
  return opened == nullptr ? nullptr : opened->documentHandle();
}

ViewerWindow* ViewerApp::WindowOf(VXDoc doc) const {
  for (ViewerWindow* window : windows())
    if (doc != nullptr && window->documentHandle() == doc) return window;
  return nullptr;
}

bool ViewerApp::RaiseDocWindow(VXDoc doc) {
  ViewerWindow* window = WindowOf(doc);
  if (window == nullptr) return false;
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

QWidget* ViewerApp::WindowWidgetOf(VXDoc doc) const { return WindowOf(doc); }

bool ViewerApp::CloseDocWindow(VXDoc doc) {
  ViewerWindow* window = WindowOf(doc);
  // False means either that no window shows the document or that its window declined to close.
  return window != nullptr && window->close();
}

// Returns the window now showing the file, or null after a failure. For a comments file that is
// the window of the document the comments went into, so the result is not always a new window.
ViewerWindow* ViewerApp::OpenWindow(const std::string& path, bool untitled) {
  if (!untitled && fdf_opening::IsFDFFile(path)) {
    // A comments file: its comments go into the document it belongs to.
    PDDoc target = nullptr;
    if (!RunGuarded(frontWindow(), "The comments file could not be opened",
                    [&] { target = fdf_opening::OpenFDFFile(path); }) ||
        target == nullptr)
      return nullptr;
    // Opening the comments file may have found its document in a window already; null is the
    // answer when no window shows it.
    for (ViewerWindow* window : windows())
      if (window->document() != nullptr && window->document()->doc() == target) return window;
    return nullptr;
  }
  auto* window = new ViewerWindow(*this);
  // The window is shown only after its file has opened; a failed one is deleted here and never
  // reaches the caller.
  if (!window->OpenFile(path, untitled)) {
    delete window;
    return nullptr;
  }
  window->show();
  return window;
}

void ViewerApp::OpenLink(const std::string& link) {
  // The qualified name picks the free function; a bare OpenLink would be this method calling
  // itself.
  const bool opened =
      RunGuarded(frontWindow(), "The link could not be opened", [&] { verdant::OpenLink(link); });
  // Started for a link alone: nothing is left to show.
  if (windows().empty()) QApplication::exit(opened ? 0 : 1);
}

namespace {
/// Failures listed in one alert; the rest are counted.
constexpr int kListedFailures = 10;
/// How much of a handed-over item the alert quotes.
constexpr int kQuotedItem = 120;
}  // namespace

// Returns the window to bring forward: that of the last document opened, or null if a link came
// after it or nothing opened.
ViewerWindow* ViewerApp::OpenHandedOver(const std::vector<std::string>& items,
                                        QStringList& failures) {
  // Every failure of the batch, whoever reports it, goes into the one list.
  QString item;
  // The reporter refers to this call's item and failures, so the previous one has to be back in
  // place before the function returns.
  FailureReporter previous =
      SetFailureReporter([&](QWidget*, const QString& what, const QString& why) {
        // Some failures carry only a headline and no reason; the headline then stands in for it.
        const QString reason = why.isEmpty() ? what : why;
        // A reason that names the item already says which one it was.
        if (reason.contains(item)) {
          failures << reason;
          return;
        }
        // An item of 200 characters is quoted as its first 120 and three dots.
        const QString quoted = item.size() > kQuotedItem ? item.left(kQuotedItem) + "..." : item;
        failures << quoted + ": " + reason;
      });
  ViewerWindow* shown = nullptr;
  for (const std::string& each : items) {
    item = QString::fromStdString(each);
    if (IsCommandLink(each)) {
      RunGuarded(frontWindow(), "The link could not be opened", [&] { verdant::OpenLink(each); });
      // A link decides for itself what ends up in front. For a.pdf followed by a link the answer
      // is null, and the caller raises whichever window is then the front one.
      shown = nullptr;
    } else if (const VXDoc doc = OpenDocInWindow(each); doc != nullptr) {
      shown = WindowOf(doc);
    }
  }
  SetFailureReporter(std::move(previous));
  return shown;
}

// Can be entered again while a batch is being opened or its alert is up. The inner call only adds
// to the queue and returns, so alerts do not stack and the order of arrival is kept.
void ViewerApp::TakeHandedOver(const std::vector<std::string>& items) {
  handedOver_.insert(handedOver_.end(), items.begin(), items.end());
  if (takingHandedOver_) return;  // the batch under way takes them after its alert
  takingHandedOver_ = true;
  bool failed = false;
  while (!handedOver_.empty()) {
    // Empties the queue before the work starts, so items that arrive meanwhile gather in it and
    // the loop takes them as the next batch.
    const std::vector<std::string> batch = std::exchange(handedOver_, {});
    QStringList failures;
    ViewerWindow* shown = OpenHandedOver(batch, failures);
    if (shown == nullptr) shown = frontWindow();
    if (shown != nullptr) {
      shown->show();
      shown->raise();
      shown->activateWindow();
    }
    if (failures.isEmpty()) continue;
    // Stays true over later batches, so one failure anywhere decides the exit status if no window
    // is left.
    failed = true;
    QStringList listed = failures.mid(0, kListedFailures);
    // With 13 failures the alert lists ten and ends with "and 3 more".
    if (failures.size() > kListedFailures)
      listed << QStringLiteral("and %1 more").arg(failures.size() - kListedFailures);
    ReportFailure(
        frontWindow(),
        failures.size() == 1
            ? QStringLiteral("A link or file could not be opened")
            : QStringLiteral("%1 links or files could not be opened").arg(failures.size()),
        // One under the other, below the title line.
        (failures.size() == 1 ? QString() : QStringLiteral("\n")) + listed.join('\n'));
  }
  takingHandedOver_ = false;
  // Started for links alone: nothing is left to show.
  if (windows().empty()) QApplication::exit(failed ? 1 : 0);
}

// True means the event loop should run, not that a window is already up; false makes RunViewer end
// with status 1.
bool ViewerApp::Start(const ViewerRequest& request) {
  ViewerWindow* first = nullptr;
  if (!request.links.empty()) {
    // Copied because the timer fires only once the event loop runs, after this call has returned.
    const std::vector<std::string> links = request.links;
    QTimer::singleShot(0, qApp, [this, links] { TakeHandedOver(links); });
    // With links alone there is no window yet; TakeHandedOver ends the program if none has
    // appeared by the time it is done.
    if (request.files.empty()) return true;
  }
  if (request.files.empty()) {
    first = OpenWindow(request.sample, true);
  } else {
    for (const std::string& file : request.files) {
      ViewerWindow* window = OpenWindow(file, false);
      // A file that fails does not stop the ones after it. The first window that did open gets the
      // console script, and the start fails only when none opened.
      if (first == nullptr) first = window;
    }
  }
  if (first == nullptr) return false;
  if (!request.consoleScript.empty()) {
    const std::string script = request.consoleScript;
    // With the window as context object, Qt drops the call if the window is destroyed before the
    // timer fires.
    QTimer::singleShot(0, first, [first, script] { first->RunConsoleFile(script); });
  }
  return true;
}

void ViewerApp::QuitAll() {
  // Stops at the first window that stays open; those closed before it remain closed, and the
  // program goes on.
  for (ViewerWindow* window : windows())
    if (!window->close()) return;  // the user kept one
  QApplication::quit();
}

int RunViewer(int& argc, char** argv, const ViewerRequest& request) {
  // Declared before the app so that it is destroyed after it: ~ViewerApp deletes windows, and
  // widgets need a living QApplication.
  const QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("verdant"));
  widgets::UseVisibleCheckStyle();
  ViewerApp app;
  if (!app.Start(request)) return 1;
  if (request.whenRunning) request.whenRunning(app);
  const int status = QApplication::exec();
  // Called after the loop has ended but while the app and any windows left still exist; they go
  // when the function returns.
  if (request.whenEnding) request.whenEnding();
  return status;
}

}  // namespace verdant
