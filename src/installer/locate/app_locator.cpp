#include "installer/locate/app_locator.h"

#include <QDir>
#include <QFileInfo>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/core/installer_texts.h"
#include "installer/core/property_list.h"
#include "installer/locate/desktop_entry.h"
#include "installer/ui/installer_dialogs.h"

namespace patchwell {

QString ExpandTilde(const QString& path) {
  if (path == QLatin1String("~")) return QDir::homePath();
  if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
  return path;
}

AppLocator::AppLocator(const AppValidator& validator, const UpdateManager& manager)
    : validator_(validator), manager_(manager) {}

// The candidate with links followed, when it is the right product.
QString AppLocator::Accepted(const QString& candidate) const {
  if (candidate.isEmpty()) return {};
  const QString real = QFileInfo(candidate).canonicalFilePath();
  return validator_.IsProperProduct(real) ? real : QString();
}

QString AppLocator::PathFromAlias(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) return info.canonicalFilePath();
  if (path.endsWith(QLatin1String(".desktop"))) return ProgramOfDesktopEntry(path);
  return path;
}

QString AppLocator::FromLocationList() const {
  const LocateSettings& locate = validator_.locate();
  if (locate.locationPListPath.isEmpty() || locate.locationPListKey.isEmpty()) return {};
  const QString file = ExpandTilde(locate.locationPListPath);
  if (!QFileInfo::exists(file)) return {};
  try {
    return ReadPropertyListDictionary(file).value(locate.locationPListKey).toString();
  } catch (const InstallerError& error) {
    Log(error.why());
    return {};
  }
}

QString AppLocator::FromUser(const QString& defaultPath) const {
  const QString name = validator_.locate().executableNameNoExt;
  const auto accepts = [this](const QString& path) { return validator_.IsProperProduct(path); };
  const QString chosen = ChooseProgram(defaultPath, name, accepts);
  if (chosen.isEmpty()) return {};
  if (Accepted(chosen).isEmpty())
    ShowAlert(Text("Invalid Application chosen title"), Text("Invalid Application chosen", name));
  return chosen;
}

QString AppLocator::Locate() const {
  const LocateSettings& locate = validator_.locate();
  QString candidate;
  const QString client = manager_.ClientAppPath();
  if (!client.isEmpty()) {
    candidate = Accepted(client);
    if (candidate.isEmpty() && !locate.executableName.isEmpty())
      candidate = client + '/' + locate.executableName;
    return Accepted(candidate);
  }
  candidate = Accepted(FromLocationList());
  if (candidate.isEmpty() && !locate.bundleIdentifier.isEmpty())
    candidate = Accepted(ProgramOfDesktopEntry(FindDesktopEntry(locate.bundleIdentifier)));
  if (candidate.isEmpty() && !locate.aliasPath.isEmpty()) {
    const QString alias = ExpandTilde(locate.aliasPath);
    if (QFileInfo(alias).isSymLink() || QFileInfo::exists(alias))
      candidate = Accepted(PathFromAlias(alias));
  }
  for (const QString& path : locate.fixedPaths) {
    if (!candidate.isEmpty()) break;
    candidate = Accepted(ExpandTilde(path));
  }
  if (locate.showUI) {
    candidate = FromUser(candidate);
    if (candidate.isEmpty()) return {};
  }
  return Accepted(candidate);
}

}  // namespace patchwell
