#pragma once
// Installing one application of an update package into the installed copy, as root: what
// "InstallUpdates.sh" has the installer do (`Patchwell --install-payload FOLDER NAME RESOURCES`).
// Every payload of the package is checked against its own manifest, every new or changed file is
// staged and only then put in place, and the files the installed version's manifest lists and
// the new one no longer has are removed, when they are still as that version installed them.
// The prefix (FOLDER/..) is reached through no symbolic link, and none in the copy is followed.

#include <QString>

namespace patchwell {

/// Exit statuses of an install.
enum class InstallStatus {
  kInstalled = 0,
  kNotCopied = 1,  // refused or not staged: nothing was changed
  kNotPlaced = 2,  // a staged file could not be put in place
  kUsage = 3,      // wrong arguments, or no files for NAME
};

/// Installs payload/NAME of the package's `resources` into the prefix above `folder` (the
/// program's folder, PREFIX/bin). Logs each step.
InstallStatus InstallPayload(const QString& folder, const QString& name, const QString& resources);

}  // namespace patchwell
