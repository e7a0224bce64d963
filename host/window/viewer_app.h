#pragma once
// The window mode of the program: the application, its windows and the
// host's work between events.

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/bars/toolbars/tool_choice.h"
#include "host/records/viewer_front.h"

namespace verdant {

class EventPump;
class ViewerWindow;

/// What the window mode is asked to do.
class ViewerApp;

struct ViewerRequest {
  std::vector<std::string> files;
  /// A script to run in the first window's console once it shows.
  std::string consoleScript;
  /// Opened as an untitled copy when no file is given (our sample).
  std::string sample;
  /// "verdant:" links, opened once the windows show.
  std::vector<std::string> links;
  /// Called once the application runs, before its events are served.
  std::function<void(ViewerApp&)> whenRunning;
  /// Called once its events end, while the application still exists.
  std::function<void()> whenEnding;
};

/// One line saying why there is no window, or empty when a display is there.
std::string MissingDisplay();

class ViewerApp : public ViewerFront, public ToolChooser {
 public:
  /// Needs a QApplication.
  ViewerApp();
  ~ViewerApp() override;
  ViewerApp(const ViewerApp&) = delete;
  ViewerApp& operator=(const ViewerApp&) = delete;

  /// Opens the request's files (or the sample) and shows the windows;
  /// false when none could be shown.
  bool Start(const ViewerRequest& request);
  /// A new window with the file; null when it cannot be opened.
  ViewerWindow* OpenWindow(const std::string& path, bool untitled);
  /// Opens a "verdant:" link; a failure is shown to the user. When no
  /// window is left open afterwards, the program ends.
  void OpenLink(const std::string& link);
  /// Opens what a later start handed over (absolute paths of files and
  /// "verdant:" links) and brings the window forward: a file open already
  /// shows its window. What fails is shown in one alert for the whole lot,
  /// and with hand-overs that arrive while it shows.
  void TakeHandedOver(const std::vector<std::string>& items);
  /// Closes every window, each asking about unsaved changes, and quits
  /// when all closed.
  void QuitAll();
  std::vector<ViewerWindow*> windows() const;
  /// The active window; while another window (a palette, a dialog) is
  /// active, the viewer window active last; else the first; null with none.
  ViewerWindow* frontWindow() const;

  // ViewerFront
  VerdToolRecord* ActiveToolRecord() const override;
  bool ActivateToolRecord(VerdToolRecord* record, bool persistent) override;
  void ShowError(const std::string& why) override;
  void RunCommentsFileCommand(VXDoc doc, bool import) override;
  VXDoc OpenUntitledWindow(const std::string& path) override;
  PDDoc PDDocOf(VXDoc doc) const override;
  std::string PathOf(VXDoc doc) const override;
  bool ShowFileInWindow(const std::string& path) override;
  VXDoc OpenDocInWindow(const std::string& path) override;
  bool RaiseDocWindow(VXDoc doc) override;
  bool CloseDocWindow(VXDoc doc) override;
  QWidget* WindowWidgetOf(VXDoc doc) const override;
  VXDoc ActiveDoc() const override;
  VXDoc DocOfPDDoc(PDDoc doc) const override;
  std::vector<VXDoc> OpenDocs() const override;
  std::string WindowTitleOf(VXDoc doc) const override;
  UndoStack* UndoOf(VXDoc doc) const override;
  VXPageView PageViewOf(VXDoc doc) const override;
  AnnotSelection* SelectionOf(VXDoc doc) const override;
  void RepaintAll() override;

  /// The window that shows a viewer document, or null.
  ViewerWindow* WindowOf(VXDoc doc) const;

  // ToolChooser
  bool Choose(const std::string& name, bool persistent) override;
  std::string PreviousName() const override;

 private:
  /// Opens one batch; the failures, each "item: why", go to `failures`.
  /// Answers the window to bring forward (null: the front one).
  ViewerWindow* OpenHandedOver(const std::vector<std::string>& items, QStringList& failures);

  std::unique_ptr<EventPump> pump_;
  std::vector<std::string> handedOver_;  // waiting while a batch is taken
  bool takingHandedOver_ = false;
  /// The viewer window that had the focus last (a widget: it may be gone).
  QPointer<QWidget> lastFront_;
  QMetaObject::Connection focusFollowed_;
};

/// The whole window mode: makes the application, runs it, answers the
/// exit status.
int RunViewer(int& argc, char** argv, const ViewerRequest& request);

}  // namespace verdant
