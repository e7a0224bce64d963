#include "installer/run/self_repair.h"

#include <sys/stat.h>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/locate/app_bundle.h"
#include "installer/run/install_manifest.h"
#include "installer/run/link_free_folder.h"

namespace patchwell {

namespace {

constexpr const char* kRepairTag = "repair";

QString ParentOf(const QString& relative) {
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : relative.left(slash);
}

QString NameOf(const QString& relative) {
  return relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder `relative` below `prefix`, with the parts that are missing made; a link or a file on
// the way throws.
LinkFreeFolder FolderMade(const LinkFreeFolder& prefix, const QString& relative) {
  LinkFreeFolder folder = prefix.Descend({});
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (folder.KindOf(part) == EntryKind::kMissing) folder.MakeFolder(part);
    folder = folder.Descend(part);
  }
  return folder;
}

// Puts the package's copy of `entry` back over what the prefix has, through a new file beside
// it, so that a failure leaves the old file in place. Throws InstallerError saying why not.
void PutBack(const LinkFreeFolder& prefix, const LinkFreeFolder& payload,
             const ManifestEntry& entry) {
  const QString name = NameOf(entry.path);
  UniqueFd source;
  try {
    source = payload.Descend(ParentOf(entry.path)).OpenFile(name);
  } catch (const InstallerError&) {
    // A folder of the payload that is missing or a link: the file is not there to put back.
  }
  if (!source.valid() || payload.Descend(ParentOf(entry.path)).Digest(name) != entry.sha256)
    throw InstallerError(
        QStringLiteral("the package does not hold this file as the manifest has it"));
  struct stat info {};
  fstat(source.get(), &info);
  const LinkFreeFolder folder = FolderMade(prefix, ParentOf(entry.path));
  const EntryKind kind = folder.KindOf(name);
  if (kind == EntryKind::kFolder || kind == EntryKind::kOther)
    throw InstallerError(QStringLiteral("something that is no plain file is in its place"));
  NewFile copy = folder.CreateUnique(name, kRepairTag, info.st_mode & 0777);
  try {
    const QByteArray digest =
        CopyAndDigest(source.get(), copy.fd.get(), payload.PathOf(entry.path));
    if (!copy.fd.Close()) throw InstallerError(QStringLiteral("it cannot be written in whole"));
    if (digest != entry.sha256)
      throw InstallerError(QStringLiteral("the package's file changed while it was copied"));
    folder.Rename(copy.name, name);
  } catch (const InstallerError&) {
    QString ignored;  // the failure that matters is the one handed on
    folder.RemoveFile(copy.name, ignored);
    throw;
  }
}

}  // namespace

RepairOutcome RepairApplication(const QString& programPath, const QString& payload) {
  const AppBundle bundle = AppBundle::Of(programPath);
  const LinkFreeFolder prefix = LinkFreeFolder::Open(bundle.root);
  const LinkFreeFolder records = prefix.Descend(QStringLiteral("share/") + bundle.name);
  const QString manifest =
      ManifestNameIn(records.Read(QStringLiteral("SHInit.xml"), kMaxRecordBytes),
                     records.PathOf(QStringLiteral("SHInit.xml")));
  const std::vector<ManifestEntry> entries = ManifestEntriesIn(
      records.Read(manifest, kMaxRecordBytes), records.PathOf(manifest), BadEntries::kRefuse);
  const LinkFreeFolder source = LinkFreeFolder::OpenTop(payload);
  RepairOutcome outcome;
  for (const ManifestEntry& entry : entries) {
    ++outcome.checked;
    const QString target = prefix.PathOf(entry.path);
    try {
      if (prefix.Descend(ParentOf(entry.path)).Digest(NameOf(entry.path)) == entry.sha256) continue;
    } catch (const InstallerError&) {
      // Its folder is missing (put back below) or is a link (refused below, with the reason).
    }
    try {
      PutBack(prefix, source, entry);
      Log("repaired " + target);
      ++outcome.repaired;
    } catch (const InstallerError& error) {
      Log("cannot repair " + target + ": " + error.why());
      ++outcome.failed;
    }
  }
  return outcome;
}

int RunRepair(const QString& programPath, const QString& payload) {
  try {
    const RepairOutcome outcome = RepairApplication(programPath, payload);
    Log(programPath + ": " + QString::number(outcome.checked) + " files checked, " +
        QString::number(outcome.repaired) + " repaired, " + QString::number(outcome.failed) +
        " could not be repaired");
    return outcome.failed == 0 ? 0 : 1;
  } catch (const InstallerError& error) {
    Log(error.why());
    return 2;
  }
}

}  // namespace patchwell
