#pragma once
// The applications of the installed copy, which must not run while they are patched
// ("RunningApplicationHandler"). Made, it stops the copy's resource synchronizer through
// "FindAndKill.sh"; then it asks the user to quit the others until "CheckKorvoAppsRunning.sh"
// finds none or the user gives up. Both go by the copy: a process counts when its program is
// PREFIX/bin/NAME, so the same programs of another copy are neither waited for nor stopped.

#include <QString>
#include <QStringList>

namespace patchwell {

class RunningApps {
 public:
  /// `resources` is the package's resource folder, `prefix` the installed copy's and `names` the
  /// programs of the package's applications. Stops the copy's synchronizer. Main thread.
  RunningApps(const QString& resources, const QString& prefix, const QStringList& names);

  /// Runs "FindAndKill.sh" with `name` and the prefix, and waits.
  void FindAndKill(const QString& name) const;
  /// True when the check script finds one of the applications running; false without the script.
  bool AnyRunning() const;
  /// Asks to quit while any runs; true only when the last check found none.
  bool ShutDown() const;

 private:
  QString resources_;
  QString prefix_;
  QStringList names_;
  QString checkScript_;  // empty when the package has none
};

/// Whether the program at `programPath` runs, by the package's "IsRunning.sh": 1 it runs, 0 it
/// does not, 2 unknown.
int IsProgramRunning(const QString& resources, const QString& programPath);

}  // namespace patchwell
