#pragma once
// Self-repair of an installed application: its files are checked against the manifest that
// "SHInit.xml" names (each file with its SHA-256), and each missing or changed file is put back
// from the update package, which holds the application's files in payload/NAME.

#include <QString>

namespace patchwell {

struct RepairOutcome {
  int checked = 0;   // files of the manifest
  int repaired = 0;  // put back from the package
  int failed = 0;    // wrong, and the package could not put them back
};

/// Repairs the program at `programPath` from the files under `payload`. Throws InstallerError
/// when the manifest cannot be found or read, or the prefix is reached through a symbolic link;
/// a file that cannot be put back (a link on its way, say) is logged and counted. No link in
/// the copy is followed. Runs as root, in the privileged helper's child.
RepairOutcome RepairApplication(const QString& programPath, const QString& payload);

/// The command line form: `--repair PROGRAM PAYLOAD`. 0 repaired or sound, 1 some file could
/// not be put back, 2 no manifest.
int RunRepair(const QString& programPath, const QString& payload);

}  // namespace patchwell
