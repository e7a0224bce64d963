#include "installer/update_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/core/installer_texts.h"
#include "installer/core/property_list.h"
#include "installer/run/script_run.h"

namespace patchwell {

namespace {
const char* const kDataFile = "KorvoUpdaterInstallerData.plist";
const char* const kResultsFile = "KorvoUpdaterInstallerResults.plist";
}  // namespace

UpdateManager::UpdateManager(QString resources) : resources_(std::move(resources)) {}

QString UpdateManager::DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Korvo/Updater/Install");
}

bool UpdateManager::TestId(const QString& identifier) const {
  if (identifier.isEmpty()) return true;
  const QString file = DataFolder() + '/' + kDataFile;
  if (!QFileInfo::exists(file)) return false;
  try {
    return ReadPropertyListDictionary(file).value(QStringLiteral("QUM_APP_ID")).toString() ==
           identifier;
  } catch (const InstallerError& error) {
    Log(error.why());
    return false;
  }
}

QString UpdateManager::ClientAppPath() const {
  const QString file = DataFolder() + '/' + kDataFile;
  if (!QFileInfo::exists(file)) return {};
  try {
    return ReadPropertyListDictionary(file).value(QStringLiteral("QUM_CLIENT_APP_PATH")).toString();
  } catch (const InstallerError& error) {
    Log(error.why());
    return {};
  }
}

QString UpdateManager::ClientAppPath(const QString& identifier) const {
  return TestId(identifier) ? ClientAppPath() : QString();
}

bool UpdateManager::SetResults(InstallerResult code, const QString& messageKey) const {
  QVariantMap results{{QStringLiteral("QUM_RESULT_CODE"), static_cast<qlonglong>(code)}};
  if (!messageKey.isEmpty())
    results.insert(QStringLiteral("QUM_RESULT_MESSAGE"), ResultMessage(messageKey));
  try {
    QDir().mkpath(DataFolder());
    WritePropertyList(DataFolder() + '/' + kResultsFile, results);
    return true;
  } catch (const InstallerError& error) {
    Log(error.why());
    return false;
  }
}

bool UpdateManager::Cleanup(const QString& identifier) const {
  if (!TestId(identifier)) return false;
  const QString script = resources_ + QStringLiteral("/cleanupQUM.sh");
  if (!QFileInfo::exists(script)) {
    Log("ERROR-  Could not find: 'cleanupQUM.sh'");
    return true;
  }
  StartScript(script, {script});
  return true;
}

}  // namespace patchwell
