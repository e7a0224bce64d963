#pragma once
// The maker's running applications, which must not run while they are patched
// ("RunningApplicationHandler"). Made, it stops the resource synchronizer through
// "FindAndKill.sh"; then it asks the user to quit the others until "CheckKorvoAppsRunning.sh"
// finds none or the user gives up.

#include <QString>

namespace patchwell {

class RunningApps {
 public:
  /// `resources` is the package's resource folder. Stops the synchronizer. Main thread.
  explicit RunningApps(const QString& resources);

  /// Runs "FindAndKill.sh" with `name` and waits.
  void FindAndKill(const QString& name) const;
  /// True when the check script finds one of the applications running; false without the script.
  bool AnyRunning() const;
  /// Asks to quit while any runs; true only when the last check found none.
  bool ShutDown() const;

 private:
  QString resources_;
  QString checkScript_;  // empty when the package has none
};

/// Whether the program at `programPath` runs, by the package's "IsRunning.sh": 1 it runs, 0 it
/// does not, 2 unknown.
int IsProgramRunning(const QString& resources, const QString& programPath);

}  // namespace patchwell
