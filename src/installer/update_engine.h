#pragma once
// The update's controller ("UpdateEngine"): reads the package, shows the licence, finds and checks
// the installed application, has its running applications quit, runs the update script with
// administrator rights on a worker thread while the progress window shows, has the application
// repaired, and reports the outcome to the update manager or to the user.

#include <QString>
#include <optional>

#include "installer/locate/app_bundle.h"
#include "installer/package/app_list.h"
#include "installer/package/configuration.h"
#include "installer/run/running_apps.h"
#include "installer/update_manager.h"

namespace patchwell {

class PrivilegedRunner;
class ProgressWindow;

/// The installer's exit statuses.
enum class ExitStatus { kDone = 0, kFailed = 1, kUsage = 2, kCancelled = 3 };

class UpdateEngine {
 public:
  /// `selfPath` is this program, `resources` the package's resource folder. Main thread, with a
  /// QApplication running.
  UpdateEngine(QString selfPath, QString resources);

  /// Runs the whole update; answers the exit status.
  ExitStatus Run();

  /// `path` escaped as the inside of a double-quoted shell word: a backslash before each
  /// backslash, dollar sign, backquote and double quote.
  static QString EscapedForScript(const QString& path);

 private:
  enum class UpdateResult { kCancelled = 0, kFailed = 2, kDone = 3 };

  ExitStatus Launched();
  ExitStatus ReportUpToDate();
  ExitStatus ReportFailed();
  ExitStatus ReportCancelled();
  bool DisplayLicence() const;
  bool IsAppNewerThanUpdate(const AppBundle& app) const;
  UpdateResult UpdateApp(const AppBundle& app);
  bool RunPrivileged(PrivilegedRunner& runner, const QString& command, const QStringList& arguments,
                     ProgressWindow* window);
  /// Has the updated application checked and repaired: false when files could not be repaired.
  bool RepairFromList(const QString& folder, PrivilegedRunner& runner, std::size_t index,
                      ProgressWindow* window);
  bool UnderUpdateManager() const { return manager_.RunningUnder(config_.updaterAppId); }
  QString AppName() const;

  QString selfPath_;
  QString resources_;
  AppList apps_;
  Configuration config_;
  UpdateManager manager_;
  std::optional<RunningApps> running_;
};

}  // namespace patchwell
