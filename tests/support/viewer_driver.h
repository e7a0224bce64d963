#pragma once
// Drives the real viewer window in tests: the offscreen platform, the live
// host, and synthetic keys, clicks, drags and wheel turns sent to the real
// widgets. Dialogs are answered by finding them once they show.
//
//   TEST(Viewer, Zooms) {
//     verdant::testing::ViewerDriver viewer;
//     viewer.Open(path);
//     viewer.Keys(QKeySequence::ZoomIn);
//     EXPECT_GT(viewer.canvas().zoom(), before);
//   }

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QDialog;
class QFileDialog;
class QTimer;
class QWidget;

namespace verdant {
class PageCanvas;
class ViewerApp;
class ViewerWindow;
}  // namespace verdant

namespace verdant::testing {

/// Lets the window's events run until `done()` answers true, for `seconds`
/// at most; false when the time ran out.
template <typename F>
bool PumpUntil(F&& done, int seconds = 30) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    QApplication::processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class ViewerDriver {
 public:
  /// The window size tests start with.
  static constexpr int kWidth = 900;
  static constexpr int kHeight = 700;

  /// Starts the application (offscreen unless a platform is set) and the
  /// live host, once per process. Failures are recorded, not shown.
  ViewerDriver();
  /// Closes every window without asking.
  ~ViewerDriver();
  ViewerDriver(const ViewerDriver&) = delete;
  ViewerDriver& operator=(const ViewerDriver&) = delete;

  /// Opens a file in a new, shown and active window; the window's pages
  /// are drawn when it returns. A failure fails the test and throws.
  ViewerWindow& Open(const std::string& path, bool untitled = false);
  ViewerWindow& window() const;
  PageCanvas& canvas() const;
  ViewerApp& app() const { return *app_; }

  /// Types keys at the widget with focus (the pages by default), as a
  /// person would: shortcuts fire.
  void Keys(const QKeySequence& keys);
  void TypeInto(QWidget* widget, const QString& text);
  /// Drags with the left button over the pages, from and to view pixels.
  void Drag(QPoint from, QPoint to, int steps = 8);
  /// Presses at the first point and goes through the others, each event
  /// sent at once as the window system would send it; a tool follows them
  /// as they come. Each point moves the pointer there; `pressed` says
  /// whether the button is down afterwards; `waitMs` more milliseconds of
  /// the events' own clock pass before the step (to keep two presses from
  /// being a double click), without waiting.
  struct ClickStep {
    QPoint at;
    bool pressed;
    int waitMs = 0;
  };
  void ClickSteps(QPoint from, const std::vector<ClickStep>& steps);
  /// The same drag with a button and modifiers of choice.
  void QueueDrag(QPoint from, QPoint to, int steps = 8, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  /// One event of the pointer over the pages, `laterMs` after the last one
  /// on the events' clock: a press, a move (the left button held or not),
  /// or a release.
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, int laterMs = kStepMs);
  void MoveTo(QPoint at, bool held, int laterMs = kStepMs);
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, int laterMs = kStepMs);
  /// `count` quick clicks in one place: 2 make a double click, 3 a triple.
  void Clicks(QPoint at, int count);
  /// Lets that much time pass on the events' clock, without waiting: the
  /// next press is no double click of the last.
  static void Later(int ms);
  /// The events' clock steps this far between two events.
  static constexpr int kStepMs = 40;
  /// Turns the wheel over the pages by notches (positive: away).
  void Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  /// Clicks a menu item or toolbar button by command name.
  void Command(const std::string& name);

  /// Lets events run until every visible page shows its own picture.
  bool WaitUntilDrawn(int timeoutMs = 20000);
  /// The pages as shown now, in device pixels.
  QImage Grab();

  /// The next file dialog gets this path and is accepted; `seen` (when
  /// given) looks at it first, as it shows.
  void AnswerFileDialog(const std::string& path, std::function<void(QFileDialog&)> seen = {});
  /// The next text boxes (passwords) get these texts, one each, in order.
  void AnswerTextDialogs(std::vector<QString> texts);
  /// The next message box gets this button.
  void AnswerMessageBox(QMessageBox::StandardButton button);
  /// The next dialog of any kind is cancelled.
  void RejectDialog();
  /// The next dialog of any kind is handed to `answer` once it shows; the
  /// answer ends it (for toolkit dialogs: ClickItem on OK or Cancel).
  void AnswerDialog(std::function<void(QDialog*)> answer);
  /// The first modal dialog that has an item of the code is handed to
  /// `answer` once it shows (looked for during 20 seconds).
  static void AnswerDialogWith(const char* code, std::function<void(QDialog*)> answer);
  /// A toolkit item of a dialog or page by its four-character code, or null.
  static QWidget* Item(QWidget* within, const char* code);
  /// Clicks an item as the user would (a button, a check box).
  static void ClickItem(QWidget* within, const char* code);

  /// Failures reported since this driver was made ("what: why"): one test's
  /// reports are not another's, though a process may run many tests.
  std::vector<QString> failures() const;

 private:
  std::unique_ptr<ViewerApp> app_;
  ViewerWindow* window_ = nullptr;
  std::size_t failuresBefore_ = 0;  // reported before this driver
};

/// While it lives, every modal dialog with buttons that shows is answered as
/// a user who goes on would: its accepting button, else its first.
class AcceptingAnswers {
 public:
  AcceptingAnswers();
  ~AcceptingAnswers();
  AcceptingAnswers(const AcceptingAnswers&) = delete;
  AcceptingAnswers& operator=(const AcceptingAnswers&) = delete;

 private:
  std::unique_ptr<QTimer> timer_;
};

}  // namespace verdant::testing
