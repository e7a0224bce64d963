#pragma once
// Finds the installed application an update is meant for ("LocateInstalledApplication"): the
// update manager's client program, then the location property list, the desktop entry of the
// application's identifier, a link on the desktop and the fixed paths, each accepted only when
// AppValidator says it is the right product; then perhaps the user's own choice.

#include <QString>

#include "installer/locate/app_validator.h"
#include "installer/update_manager.h"

namespace patchwell {

class AppLocator {
 public:
  /// Both are kept by reference and outlive the locator. Main thread.
  AppLocator(const AppValidator& validator, const UpdateManager& manager);

  /// The program's absolute path with symbolic links followed, or empty when none is accepted.
  QString Locate() const;

  /// The program a link points to: a symbolic link's target, a desktop entry's program, or the
  /// path itself for anything else.
  static QString PathFromAlias(const QString& path);

 private:
  QString Accepted(const QString& candidate) const;
  QString FromLocationList() const;
  QString FromUser(const QString& defaultPath) const;

  const AppValidator& validator_;
  const UpdateManager& manager_;
};

/// `path` with a leading "~" replaced by the home folder.
QString ExpandTilde(const QString& path);

}  // namespace patchwell
