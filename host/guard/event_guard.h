#pragma once
// The edge between Qt's event loop and host work: no exception crosses it.
// A failure of the work is shown to the user and the event ends there.

#include <QString>

#include <exception>
#include <functional>

#include "host/runtime/core/host_errors.h"

class QWidget;

namespace verdant {

/// Shows a failure: a line on standard error now and, with a window system,
/// a warning over `parent` once the events under way are done (never inside
/// the caller, which may be painting).
void ReportFailure(QWidget* parent, const QString& what, const QString& why);

/// Who shows failures; tests and the console may take them over. Answers
/// the previous reporter (empty: the warning box).
using FailureReporter = std::function<void(QWidget*, const QString&, const QString&)>;
FailureReporter SetFailureReporter(FailureReporter reporter);

/// Runs event work inside a host frame. Answers whether it finished; a host
/// error or library exception is reported as failing `what`.
template <typename Body>
bool RunGuarded(QWidget* parent, const char* what, Body&& body) {
  try {
    const StHostFrame frame;
    body();
    return true;
  } catch (const HostError& error) {
    ReportFailure(parent, QString::fromUtf8(what), QString::fromStdString(error.detail()));
  } catch (const std::exception& error) {
    ReportFailure(parent, QString::fromUtf8(what), QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace verdant
