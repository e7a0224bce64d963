#pragma once
// "configuration.plist": how the update package finds, checks and patches its application.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "installer/package/version_number.h"

namespace patchwell {

/// The "locate" dictionary: where the installed application may be.
struct LocateSettings {
  QString executableName;        // appended to the update manager's client path
  QString executableNameNoExt;   // the application's name in alerts
  QString locationPListPath;     // a property list (a leading "~" is the home folder) ...
  QString locationPListKey;      // ... whose value under this key is a candidate path
  QString bundleIdentifier;      // the desktop entry "<identifier>.desktop" names the program
  QString aliasPath;             // a symbolic link or desktop entry that points to the program
  QStringList fixedPaths;        // candidate paths, tried in order
  bool showUI = false;           // the user confirms or chooses the program
  QString requiredRelativePath;  // must exist below the installation's folder
  QString pmiPlistPartialPath;   // the installer metadata, below the installation's folder
};

/// The "validate" dictionary: what the candidate must be.
struct ValidateSettings {
  QString bundleIdentifier;  // must equal the application's identifier when it has one
  QVariantList keyChecks;    // "keyValuesPair": dictionaries, checked by KeyCheck
};

struct Configuration {
  QVariantMap raw;  // the whole dictionary
  LocateSettings locate;
  ValidateSettings validate;
  QString updaterAppId;                        // "PMIUpdaterAppID"; empty when absent
  std::optional<double> targetUpdateRevision;  // "targetUpdateRevision"
  std::optional<QString> versionNumber;        // "PMIVersionNumber", a valid version
  bool showProgress = true;                    // "showProgress"
};

/// Reads the configuration at `path`. Throws InstallerError naming the file and the key when the
/// file is no property list, or a key has the wrong type, or "PMIVersionNumber" is no version.
Configuration ReadConfiguration(const QString& path);

}  // namespace patchwell
