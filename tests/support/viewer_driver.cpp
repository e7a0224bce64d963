#include "viewer_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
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

#include "event_guard.h"
#include "live_host.h"
#include "page_canvas.h"
#include "viewer_app.h"
#include "viewer_window.h"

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
constexpr int kDeliveryWaitMs = 60000;  // timers come late on a loaded machine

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
  if (target == nullptr) target = canvas().viewport();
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

void ViewerDriver::Drag(QPoint from, QPoint to, int steps) {
  QWidget* view = canvas().viewport();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= steps; ++step) {
    const QPoint at = from + (to - from) * step / steps;
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
}

void ViewerDriver::PolledClick(QPoint from, const std::vector<PolledStep>& steps) {
  // Longer than one poll's step of the event loop, so each change is seen.
  constexpr int kApartMs = 40;
  QWidget* view = canvas().viewport();
  // Counted, so that no step of this click is left over for the next one.
  const auto delivered = std::make_shared<std::size_t>(0);
  bool down = true;
  int delay = 0;
  for (const PolledStep& step : steps) {
    delay += kApartMs + step.waitMs;
    const bool wasDown = down;
    down = step.pressed;
    QTimer::singleShot(delay, view, [view, step, wasDown, delivered] {
      const Qt::MouseButtons held = wasDown ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent move(QEvent::MouseMove, step.at, view->mapToGlobal(step.at), Qt::NoButton, held,
                       Qt::NoModifier);
      QApplication::sendEvent(view, &move);
      if (step.pressed && !wasDown)
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, step.at);
      if (!step.pressed && wasDown)
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, step.at);
      ++*delivered;
    });
  }
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  // A tool that does not poll has returned already: let the steps come. On
  // a loaded machine a wait of their length can end before the last one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return *delivered == steps.size(); }, kDeliveryWaitMs))
      << "the steps of a click were not all delivered";
  QTest::qWait(kApartMs);
}

void ViewerDriver::QueueDrag(QPoint from, QPoint to, int steps, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers) {
  QWidget* view = canvas().viewport();
  // The moves and the release come from a timer, which fires inside the
  // event-loop steps a polling callback runs, as the window system's
  // events would.
  std::vector<std::unique_ptr<QMouseEvent>> rest;
  for (int step = 1; step <= steps; ++step) {
    const QPoint at = from + (to - from) * step / steps;
    rest.push_back(std::make_unique<QMouseEvent>(QEvent::MouseMove, at, view->mapToGlobal(at),
                                                 Qt::NoButton, button, modifiers));
  }
  rest.push_back(std::make_unique<QMouseEvent>(
      QEvent::MouseButtonRelease, to, view->mapToGlobal(to), button, Qt::NoButton, modifiers));
  std::size_t next = 0;
  QTimer feeder;
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    if (next < rest.size()) QApplication::sendEvent(view, rest[next++].get());
    if (next == rest.size()) feeder.stop();
  });
  feeder.start(1);
  QTest::mousePress(view, button, modifiers, from);
  EXPECT_TRUE(QTest::qWaitFor([&] { return next == rest.size(); }));
  QApplication::processEvents();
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

}  // namespace verdant::testing
