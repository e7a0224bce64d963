#pragma once
// The one exception of the installer: a failure that names the file or value at fault and why.

#include <QString>
#include <stdexcept>

namespace patchwell {

/// Thrown by the readers of the package's and the installed copy's files; caught by the update
/// engine, which logs it and reports the update as failed. Any thread.
class InstallerError : public std::runtime_error {
 public:
  explicit InstallerError(const QString& why) : std::runtime_error(why.toStdString()) {}
  QString why() const { return QString::fromStdString(what()); }
};

}  // namespace patchwell
