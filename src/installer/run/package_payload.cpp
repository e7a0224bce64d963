/*
 * Checks a package's files against its manifest in both directions and returns them with digest
 * and mode. ReadPackagePayload loads the manifest into a map, has Collect walk the folders, and
 * strikes each file it finds off the map, so that what remains is missing. Mismatches are logged
 * one by one and end in a single exception, while a link, a damaged record or an unreadable file
 * stops the check at once.
 */
#include "installer/run/package_payload.h"

#include <sys/stat.h>

#include <map>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/run/install_manifest.h"

namespace patchwell {

namespace {

// Bounds the recursion, in which each level keeps a folder open. The payload itself is depth 0, so
// a folder 64 levels below it is still read and one at 65 throws.
constexpr int kMaxDepth = 64;

// Every plain file below `folder`, by its path relative to the payload; anything else throws.
void Collect(const LinkFreeFolder& folder, const QString& relative, int depth,
             std::vector<PayloadFile>& files) {
  if (depth > kMaxDepth) throw InstallerError(folder.path() + ": folders nested too deep");
  for (const QString& name : folder.Entries()) {
    const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
    switch (folder.KindOf(name)) {
      case EntryKind::kFolder:
        // Descend opens the folder again without following links, so an entry exchanged since
        // KindOf makes it throw.
        Collect(folder.Descend(name), path, depth + 1, files);
        break;
      case EntryKind::kFile: {
        struct stat info {};
        const UniqueFd file = folder.OpenFile(name);
        if (!file.valid() || fstat(file.get(), &info) != 0)
          throw InstallerError(folder.PathOf(name) + ": cannot be read");
        // Digest is empty when reading fails; that matches no listed digest, since those have 64
        // digits. The mask keeps only the permission bits.
        files.push_back({path, folder.Digest(name), info.st_mode & 0777});
        break;
      }
      case EntryKind::kMissing:
        break;  // removed while listed: the comparison below finds it missing
      default:
        throw InstallerError(folder.PathOf(name) +
                             ": the package holds something that is no plain file or folder "
                             "(a symbolic link, say), which the installer does not install");
    }
  }
}

}  // namespace

std::vector<PayloadFile> ReadPackagePayload(const LinkFreeFolder& payload, const QString& name) {
  const QString recordsPath = QStringLiteral("share/") + name;
  const LinkFreeFolder records = payload.Descend(recordsPath);
  const QString manifestName =
      ManifestNameIn(records.Read(QStringLiteral("SHInit.xml"), kMaxRecordBytes),
                     records.PathOf(QStringLiteral("SHInit.xml")));
  const QString manifestPath = recordsPath + QLatin1Char('/') + manifestName;
  std::map<QString, QByteArray> listed;
  // One bad entry refuses the package, because skipping it would hide a file that cannot be
  // checked. A path listed twice keeps its last digest.
  for (const ManifestEntry& entry :
       ManifestEntriesIn(records.Read(manifestName, kMaxRecordBytes), records.PathOf(manifestName),
                         BadEntries::kRefuse))
    listed[entry.path] = entry.sha256;

  std::vector<PayloadFile> files;
  Collect(payload, QString(), 0, files);
  int wrong = 0;
  const auto refuse = [&](const QString& path, const char* why) {
    Log(payload.PathOf(path) + ": " + QLatin1String(why));
    ++wrong;
  };
  for (const PayloadFile& file : files) {
    // The manifest cannot contain its own SHA-256, so it is passed over here. SHInit.xml has no
    // such exception and must be listed.
    if (file.path == manifestPath) continue;
    const auto it = listed.find(file.path);
    if (it == listed.end())
      refuse(file.path, "is not in the package's manifest");
    else if (it->second != file.sha256)
      refuse(file.path, "does not match the package's manifest (its SHA-256 differs)");
    // A changed file is struck off as well, or it would be counted a second time as missing below.
    if (it != listed.end()) listed.erase(it);
  }
  for (const auto& [path, digest] : listed)
    refuse(path, "is in the package's manifest but missing");
  // Thrown only after both loops, so the log names all the mismatches: one changed, one unlisted
  // and one missing file give 3.
  if (wrong > 0)
    throw InstallerError(payload.path() + ": " + QString::number(wrong) +
                         " files do not match the package's manifest " + manifestName +
                         "; the package was changed after it was made");
  return files;
}

}  // namespace patchwell
