#include "host/guard/event_guard.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "host/runtime/core/reported_failures.h"

namespace verdant {

namespace {
FailureReporter& Reporter() {
  static FailureReporter reporter;
  return reporter;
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
  QMessageBox::warning(parent, QStringLiteral("verdant"), text);
}

}  // namespace verdant
