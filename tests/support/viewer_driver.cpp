#include "tests/support/viewer_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/guard/event_guard.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_window.h"
#include "tests/support/live_host.h"

// Font configuration keeps caches for the life of the process, which the
// leak checker would report at exit of every test that draws text.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace verdant::testing {

namespace {

constexpr int kPollMs = 10;
constexpr int kDialogWaitMs = 60000;  // a loaded machine can be slow to show one
constexpr int kNotch = 120;

std::vector<QString>& Failures() {
  static std::vector<QString> failures;
  return failures;
}

QApplication& Application() {
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "verdant-tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // lives to the end of the process
  }();
  return *application;
}

/// Calls `answer` with the first modal widget of type T to show, other than
/// `answered` (a dialog that was answered already and has not closed yet).
template <typename T, typename Answer>
void AnswerWhenShown(Answer answer, QPointer<QWidget> answered = {}) {
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, started, answer, answered] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog != nullptr && dialog != answered.data()) {
      timer->stop();
      timer->deleteLater();
      answer(dialog);
    } else if (started->elapsed() > kDialogWaitMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(kPollMs);
}

void AnswerTexts(std::vector<QString> texts, QPointer<QWidget> answered) {
  if (texts.empty()) return;
  const QString first = texts.front();
  texts.erase(texts.begin());
  AnswerWhenShown<QInputDialog>(
      [first, texts](QInputDialog* dialog) {
        dialog->setTextValue(first);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        // The next one is another dialog; this one may still be up for a moment.
        AnswerTexts(texts, QPointer<QWidget>(dialog));
      },
      answered);
}

}  // namespace

ViewerDriver::ViewerDriver() {
  Application();
  LiveHost();
  SetFailureReporter([](QWidget*, const QString& what, const QString& why) {
    Failures().push_back(what + ": " + why);
  });
  failuresBefore_ = Failures().size();
  app_ = std::make_unique<ViewerApp>();
}

ViewerDriver::~ViewerDriver() {
  app_.reset();
  QApplication::processEvents();
}

std::vector<QString> ViewerDriver::failures() const {
  const std::vector<QString>& all = Failures();
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(failuresBefore_, all.size())),
          all.end()};
}

ViewerWindow& ViewerDriver::Open(const std::string& path, bool untitled) {
  window_ = app_->OpenWindow(path, untitled);
  if (window_ == nullptr) {
    ADD_FAILURE() << "cannot open " << path << ": "
                  << (Failures().empty() ? "" : Failures().back().toStdString());
    throw std::runtime_error("cannot open " + path);
  }
  window_->resize(kWidth, kHeight);
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_TRUE(WaitUntilDrawn());
  return *window_;
}

ViewerWindow& ViewerDriver::window() const {
  if (window_ == nullptr) throw std::runtime_error("no window is open");
  return *window_;
}

PageCanvas& ViewerDriver::canvas() const {
  PageCanvas* canvas = window().canvas();
  if (canvas == nullptr) throw std::runtime_error("the window shows no document");
  return *canvas;
}

void ViewerDriver::Keys(const QKeySequence& keys) {
  // A dialog that closed may leave no window active; shortcuts need one.
  if (QApplication::activeWindow() != &window()) {
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  QWidget* target = QApplication::focusWidget();
  // Focus may still be in another window that was active a moment ago.
  if (target == nullptr || target->window() != &window()) target = canvas().viewport();
  for (int i = 0; i < keys.count(); ++i) {
    const QKeyCombination combination = keys[i];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
  }
  QApplication::processEvents();
}

void ViewerDriver::TypeInto(QWidget* widget, const QString& text) {
  widget->setFocus();
  QTest::keyClicks(widget, text);
}

void ViewerDriver::Drag(QPoint from, QPoint to, int steps) { QueueDrag(from, to, steps); }

namespace {

/// Sends one mouse event to the view now, stamped on the clock the test
/// library keeps for its own events, and as from the window system (a
/// press moves the keyboard focus as a person's would).
void SendMouse(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers, int laterMs) {
  ViewerDriver::Later(laterMs);
  QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
  event.setTimestamp(static_cast<quint64>(QTest::lastMouseTimestamp));
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(view, &event);
}

}  // namespace

void ViewerDriver::Later(int ms) { QTest::lastMouseTimestamp += std::max(ms, 1); }

namespace {

/// Lets the loop turn after the events, as it would after a person's: work
/// they deferred to the next turn (zero-delay timers) runs in the turn
/// after the one that posted it.
void Settle() {
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
}

}  // namespace

void ViewerDriver::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                         int laterMs) {
  SendMouse(canvas().viewport(), QEvent::MouseButtonPress, at, button, button, modifiers, laterMs);
}

void ViewerDriver::MoveTo(QPoint at, bool held, int laterMs) {
  SendMouse(canvas().viewport(), QEvent::MouseMove, at, Qt::NoButton,
            held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier, laterMs);
}

void ViewerDriver::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                           int laterMs) {
  SendMouse(canvas().viewport(), QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers,
            laterMs);
}

void ViewerDriver::Clicks(QPoint at, int count) {
  for (int i = 0; i < count; ++i) {
    Press(at);
    Release(at);
  }
  Later(QTest::mouseDoubleClickInterval);
  Settle();
}

void ViewerDriver::ClickSteps(QPoint from, const std::vector<ClickStep>& steps) {
  Press(from);
  bool down = true;
  for (const ClickStep& step : steps) {
    MoveTo(step.at, down, kStepMs + step.waitMs);
    if (step.pressed && !down) Press(step.at);
    if (!step.pressed && down) Release(step.at);
    down = step.pressed;
  }
  // As the test library does after a release: the next press is a click
  // of its own.
  Later(QTest::mouseDoubleClickInterval);
  Settle();
}

void ViewerDriver::QueueDrag(QPoint from, QPoint to, int steps, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers) {
  QWidget* view = canvas().viewport();
  SendMouse(view, QEvent::MouseButtonPress, from, button, button, modifiers, kStepMs);
  for (int step = 1; step <= steps; ++step) {
    const QPoint at = from + (to - from) * step / steps;
    SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, button, modifiers, kStepMs);
  }
  SendMouse(view, QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers, kStepMs);
  Later(QTest::mouseDoubleClickInterval);
  Settle();
}

void ViewerDriver::Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
  QWidget* view = canvas().viewport();
  QWheelEvent turn(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches * kNotch), Qt::NoButton,
                   modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &turn);
  QApplication::processEvents();
}

void ViewerDriver::Command(const std::string& name) {
  QAction* action = window().command(name);
  if (action == nullptr) throw std::runtime_error("no command " + name);
  action->trigger();
  QApplication::processEvents();
}

bool ViewerDriver::WaitUntilDrawn(int timeoutMs) {
  // Changes told just now are drawn from the event loop: let them start.
  QApplication::processEvents();
  return QTest::qWaitFor(
      [this] {
        canvas().viewport()->repaint();
        return canvas().settled();
      },
      timeoutMs);
}

QImage ViewerDriver::Grab() {
  WaitUntilDrawn();
  return canvas().viewport()->grab().toImage();
}

void ViewerDriver::AnswerFileDialog(const std::string& path,
                                    std::function<void(QFileDialog&)> seen) {
  AnswerWhenShown<QFileDialog>([path, seen](QFileDialog* dialog) {
    if (seen) seen(*dialog);
    // Type the path into the name box and accept in one step, as a user does.
    // The dialog ignores selectFile() while that box has the focus, and then
    // accepts the name it proposed, which may be a file already there.
    const QString name = QString::fromStdString(path);
    QMetaObject::invokeMethod(
        dialog,
        [dialog, name] {
          if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            box->setText(name);
          } else {
            dialog->selectFile(name);
          }
          QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        },
        Qt::QueuedConnection);
  });
}

void ViewerDriver::AnswerTextDialogs(std::vector<QString> texts) {
  AnswerTexts(std::move(texts), {});
}

void ViewerDriver::RejectDialog() {
  AnswerWhenShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
}

void ViewerDriver::AnswerDialogWith(const char* code, std::function<void(QDialog*)> answer) {
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  const QString name = QString::fromLatin1(code);
  QObject::connect(timer, &QTimer::timeout, [timer, started, answer, name] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    const bool found = dialog != nullptr && dialog->findChild<QWidget*>(name) != nullptr;
    if (found || started->elapsed() > 20000) {
      timer->stop();
      timer->deleteLater();
    }
    if (found) answer(dialog);
  });
  timer->start(20);
}

void ViewerDriver::AnswerDialog(std::function<void(QDialog*)> answer) {
  AnswerWhenShown<QDialog>([answer](QDialog* dialog) { answer(dialog); });
}

QWidget* ViewerDriver::Item(QWidget* within, const char* code) {
  return within == nullptr ? nullptr : within->findChild<QWidget*>(QString::fromLatin1(code));
}

void ViewerDriver::ClickItem(QWidget* within, const char* code) {
  QWidget* item = Item(within, code);
  if (item == nullptr) {
    ADD_FAILURE() << "no item " << code;
    return;
  }
  // Check boxes answer on their box and label, which start at the left.
  const bool boxed = item->inherits("QCheckBox") || item->inherits("QRadioButton");
  const QPoint at =
      boxed ? QPoint(std::min(8, item->width() / 2), item->height() / 2) : item->rect().center();
  QTest::mouseClick(item, Qt::LeftButton, {}, at);
}

void ViewerDriver::AnswerMessageBox(QMessageBox::StandardButton button) {
  AnswerWhenShown<QMessageBox>([button](QMessageBox* box) {
    if (QAbstractButton* chosen = box->button(button)) {
      chosen->click();
    } else {
      box->reject();
    }
  });
}

AcceptingAnswers::AcceptingAnswers() : timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* box = dialog == nullptr ? nullptr : dialog->findChild<QDialogButtonBox*>();
    if (box == nullptr || box->buttons().isEmpty()) return;
    for (QAbstractButton* candidate : box->buttons())
      if (box->buttonRole(candidate) == QDialogButtonBox::AcceptRole) return candidate->click();
    box->buttons().front()->click();
  });
  timer_->start(50);
}

AcceptingAnswers::~AcceptingAnswers() = default;

}  // namespace verdant::testing
