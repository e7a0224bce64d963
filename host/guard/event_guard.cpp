#include "host/guard/event_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/runtime/core/reported_failures.h"

namespace verdant {

namespace {
FailureReporter& Reporter() {
  static FailureReporter reporter;
  return reporter;
}

/// Texts whose boxes wait for the next idle moment.
std::vector<QString>& Waiting() {
  static std::vector<QString> waiting;
  return waiting;
}
}  // namespace

FailureReporter SetFailureReporter(FailureReporter reporter) {
  FailureReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  return previous;
}

void ReportFailure(QWidget* parent, const QString& what, const QString& why) {
  CountReportedFailure();
  if (Reporter()) {
    Reporter()(parent, what, why);
    return;
  }
  const QString text = why.isEmpty() ? what : what + ": " + why;
  // Also as a line on standard error, for whoever started the program.
  std::fprintf(stderr, "verdant: %s\n", text.toUtf8().constData());
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  // The box shows once the events under way are done, never inside the
  // caller: a failure may come while a widget paints, where a modal box's
  // own event loop would paint it again from inside. A text that waits
  // already is shown once.
  auto& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), text) != waiting.end()) return;
  waiting.push_back(text);
  QTimer::singleShot(0, QCoreApplication::instance(), [text, parent = QPointer<QWidget>(parent)] {
    QMessageBox::warning(parent.data(), QStringLiteral("verdant"), text);
    std::erase(Waiting(), text);
  });
}

}  // namespace verdant
