#pragma once
// The update manager's side of an update. When the manager starts the installer it leaves a data
// file in XDG_DATA_HOME/Korvo/Updater/Install/KorvoUpdaterInstallerData.plist: "QUM_APP_ID" names
// the product it runs for and "QUM_CLIENT_APP_PATH" the installed program it updates. The
// installer answers in KorvoUpdaterInstallerResults.plist beside it ("QUM_RESULT_CODE" and, for a
// failure, "QUM_RESULT_MESSAGE").

#include <QString>

namespace patchwell {

/// Result codes handed to the update manager.
enum class InstallerResult { kUpToDate = 0, kCancelled = 2, kFailed = 4 };

class UpdateManager {
 public:
  /// `resources` is the package's resource folder (for "cleanupQUM.sh"). Main thread.
  explicit UpdateManager(QString resources);

  /// True when `identifier` is empty or equals "QUM_APP_ID"; false when the file cannot be read.
  bool TestId(const QString& identifier) const;
  /// The manager's client program, or empty when the manager did not start the installer.
  QString ClientAppPath() const;
  /// ClientAppPath() when TestId(identifier) passes, else empty.
  QString ClientAppPath(const QString& identifier) const;
  bool RunningUnder(const QString& identifier) const {
    return !ClientAppPath(identifier).isEmpty();
  }

  /// Writes the result, with the text of `messageKey` ("102") when given. False (logged) when the
  /// results file cannot be written.
  bool SetResults(InstallerResult code, const QString& messageKey = {}) const;

  /// Starts "cleanupQUM.sh" without waiting, when TestId(identifier) passes.
  bool Cleanup(const QString& identifier) const;

  static QString DataFolder();

 private:
  QString resources_;
};

}  // namespace patchwell
