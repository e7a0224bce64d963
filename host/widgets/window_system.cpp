/*
 * Raises an error unless the application object is a QApplication; a plain QCoreApplication, or
 * none, counts as windowless.
 */
#include "host/widgets/window_system.h"

#include <QApplication>

#include "host/runtime/core/host_errors.h"

namespace verdant {

void RequireWindowSystem(const std::string& what) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    RaiseError(kErrGeneral, what + ": there is no window");
}

}  // namespace verdant
