#include "installer/locate/app_bundle.h"

#include <QDir>
#include <QFileInfo>

#include "installer/core/installer_error.h"
#include "installer/core/property_list.h"

namespace patchwell {

AppBundle AppBundle::Of(const QString& programPath) {
  AppBundle bundle;
  const QFileInfo info(programPath);
  bundle.program = info.absoluteFilePath();
  bundle.name = info.fileName();
  bundle.folder = info.absolutePath();
  bundle.root = QDir::cleanPath(bundle.folder + QStringLiteral("/.."));
  bundle.resources = bundle.root + QStringLiteral("/share/") + bundle.name;
  return bundle;
}

QString AppBundle::Identifier() const {
  const QString info = resources + QStringLiteral("/Info.plist");
  if (!QFileInfo::exists(info)) return {};
  try {
    return ReadPropertyListDictionary(info).value(QStringLiteral("CFBundleIdentifier")).toString();
  } catch (const InstallerError&) {
    return {};  // a damaged record names no identifier; the other checks still apply
  }
}

}  // namespace patchwell
