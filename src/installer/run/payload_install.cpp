#include "installer/run/payload_install.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <optional>
#include <set>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/run/install_manifest.h"
#include "installer/run/link_free_folder.h"
#include "installer/run/package_payload.h"
#include "installer/run/staged_update.h"

namespace patchwell {

namespace {

const char* const kDefaultManifest = "ENU80SelfHeal.xml";

QString ParentOf(const QString& relative) {
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : relative.left(slash);
}

QString NameOf(const QString& relative) {
  return relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
}

// The installed version's manifest, by path. A copy without one, or with one that cannot be
// read, has nothing that the update could find dropped: it is said and the update goes on.
std::map<QString, QByteArray> InstalledManifest(const LinkFreeFolder& prefix, const QString& name) {
  std::map<QString, QByteArray> digests;
  try {
    const LinkFreeFolder records = prefix.Descend(QStringLiteral("share/") + name);
    QString manifest = QString::fromLatin1(kDefaultManifest);
    if (records.KindOf(QStringLiteral("SHInit.xml")) != EntryKind::kMissing)
      manifest = ManifestNameIn(records.Read(QStringLiteral("SHInit.xml"), kMaxRecordBytes),
                                records.PathOf(QStringLiteral("SHInit.xml")));
    if (records.KindOf(manifest) == EntryKind::kMissing) return digests;
    for (const ManifestEntry& entry : ManifestEntriesIn(
             records.Read(manifest, kMaxRecordBytes), records.PathOf(manifest), BadEntries::kSkip))
      digests[entry.path] = entry.sha256;
  } catch (const InstallerError& error) {
    Log(error.why() + "; no old file is removed");
    digests.clear();
  }
  return digests;
}

// Whether some application of the package installs `relative`, or a file at one of the folders
// above it (then the update replaces the folder whole).
bool PackageHas(const QString& resources, const QString& relative,
                const std::set<QString>& payloadFiles) {
  for (QString above = ParentOf(relative); !above.isEmpty(); above = ParentOf(above))
    if (payloadFiles.count(above)) return true;
  const QDir payloads(resources + QStringLiteral("/payload"));
  for (const QString& app : payloads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QFileInfo there(payloads.filePath(app) + QLatin1Char('/') + relative);
    if (there.exists() || there.isSymLink()) return true;
  }
  return false;
}

// The files of the installed version that the new one drops and that are still as it installed
// them: noted before anything changes.
std::vector<QString> DroppedFiles(const LinkFreeFolder& prefix,
                                  const std::map<QString, QByteArray>& installed,
                                  const QString& resources, const std::set<QString>& payloadFiles) {
  std::vector<QString> dropped;
  for (const auto& [relative, digest] : installed) {
    if (PackageHas(resources, relative, payloadFiles)) continue;
    try {
      if (prefix.Descend(ParentOf(relative)).Digest(NameOf(relative)) == digest)
        dropped.push_back(relative);
    } catch (const InstallerError&) {
      // Its folder is gone, or is a link, which is not followed: nothing of it to remove.
    }
  }
  return dropped;
}

int RemoveDropped(const LinkFreeFolder& prefix, const std::vector<QString>& dropped) {
  int removed = 0;
  for (const QString& relative : dropped) {
    try {
      const LinkFreeFolder folder = prefix.Descend(ParentOf(relative));
      QString why;
      if (!folder.RemoveFile(NameOf(relative), why)) {
        Log(folder.PathOf(NameOf(relative)) + ": the old file cannot be removed: " + why +
            "; it stays");
        continue;
      }
      ++removed;
      // The folders it leaves empty go too, up to the prefix.
      for (QString above = ParentOf(relative); !above.isEmpty(); above = ParentOf(above))
        if (!prefix.Descend(ParentOf(above)).RemoveEmptyFolder(NameOf(above))) break;
    } catch (const InstallerError& error) {
      Log(error.why() + "; the old file " + relative + " stays");
    }
  }
  return removed;
}

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

}  // namespace

InstallStatus InstallPayload(const QString& folder, const QString& name, const QString& resources) {
  if (!IsPlainName(name) || !folder.startsWith(QLatin1Char('/'))) {
    Log("install: \"" + name + "\" in \"" + folder + "\" is no application of a prefix");
    return InstallStatus::kUsage;
  }
  const QString prefixPath = QDir::cleanPath(folder + QStringLiteral("/.."));
  std::optional<LinkFreeFolder> payload;
  try {
    payload.emplace(LinkFreeFolder::OpenTop(resources + QStringLiteral("/payload/") + name));
  } catch (const InstallerError& error) {
    Log(error.why() + ": the package holds no files for " + name);
    return InstallStatus::kUsage;
  }
  try {
    const LinkFreeFolder prefix = LinkFreeFolder::Open(prefixPath);
    prefix.Descend(QFileInfo(folder).fileName());  // the program's folder is real too
    // Every application's files are checked before any is installed: a package changed after
    // it was made changes nothing, not even the applications before the changed one.
    std::vector<PayloadFile> files;
    const LinkFreeFolder payloads = LinkFreeFolder::OpenTop(resources + QStringLiteral("/payload"));
    for (const QString& app : payloads.Entries()) {
      if (app == name) {
        files = ReadPackagePayload(*payload, name);
      } else if (payloads.KindOf(app) == EntryKind::kFolder) {
        ReadPackagePayload(payloads.Descend(app), app);
      } else {
        throw InstallerError(payloads.PathOf(app) + ": is no application's folder");
      }
    }
    std::set<QString> payloadFiles;
    for (const PayloadFile& file : files) payloadFiles.insert(file.path);
    std::map<QString, QByteArray> installed = InstalledManifest(prefix, name);
    const std::vector<QString> dropped = DroppedFiles(prefix, installed, resources, payloadFiles);

    StagedUpdate update(prefix, *payload, std::move(installed));
    try {
      for (const PayloadFile& file : files) update.Stage(file);
    } catch (const InstallerError& error) {
      Log(error.why());
      Log("cannot stage the new files of " + name + " in " + prefixPath + "; nothing was changed");
      return InstallStatus::kNotCopied;
    }
    try {
      update.Commit();
    } catch (const InstallerError& error) {
      Log(error.why() + ": cannot put it in place");
      return InstallStatus::kNotPlaced;
    }
    const int removed = RemoveDropped(prefix, dropped);
    Log(name + ": " + QString::number(update.staged()) + " files installed and " +
        QString::number(removed) + " old files removed in " + prefixPath);
    return InstallStatus::kInstalled;
  } catch (const InstallerError& error) {
    Log(error.why());
    Log("the update of " + name + " in " + prefixPath + " is refused; nothing was changed");
    return InstallStatus::kNotCopied;
  }
}

}  // namespace patchwell
