#include "installer/run/running_apps.h"

#include <QFileInfo>

#include "installer/core/install_log.h"
#include "installer/run/script_run.h"
#include "installer/ui/installer_dialogs.h"

namespace patchwell {

RunningApps::RunningApps(const QString& resources, const QString& prefix, const QStringList& names)
    : resources_(resources), prefix_(prefix), names_(names) {
  const QString check = resources + QStringLiteral("/CheckKorvoAppsRunning.sh");
  if (QFileInfo::exists(check)) checkScript_ = check;
  FindAndKill(QStringLiteral("KorvoResourceSynchronizer"));
}

void RunningApps::FindAndKill(const QString& name) const {
  const QString script = resources_ + QStringLiteral("/FindAndKill.sh");
  if (!QFileInfo::exists(script)) {
    Log("ERROR-  Could not find: 'FindAndKill.sh'");
    return;
  }
  if (RunScript(script, {script, name, prefix_}) < 0)
    Log("ERROR-  Could not launch task for FindAndKill.sh.'");
}

bool RunningApps::AnyRunning() const {
  if (checkScript_.isEmpty()) return false;
  return ExitCode(RunScript(checkScript_, QStringList{checkScript_, prefix_} + names_)) == 0;
}

bool RunningApps::ShutDown() const {
  while (AnyRunning()) {
    if (!AskToQuitApplications()) return false;  // the last check found one running
  }
  return true;
}

int IsProgramRunning(const QString& resources, const QString& programPath) {
  const QString script = resources + QStringLiteral("/IsRunning.sh");
  if (!QFileInfo::exists(script)) {
    Log(QStringLiteral("Unable to locate IsRunning script in application resources"));
    return 2;
  }
  const int status = RunScript(script, {script, programPath});
  if (status < 0) {
    Log(QStringLiteral("Unable to spawn IsRunning script"));
    return 2;
  }
  switch (ExitCode(status)) {
    case 0:
      return 1;
    case 1:
      return 0;
    default:
      return 2;
  }
}

}  // namespace patchwell
