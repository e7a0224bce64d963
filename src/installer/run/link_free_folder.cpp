/*
 * Holds an open folder and works on its entries relative to the descriptor, so that renaming or
 * replacing something on the path to it later does not redirect the work. Open and Descend go down
 * one part at a time through Child, which refuses links; OpenTop is the way in that follows them.
 * Digest and Read both get their file from OpenFile. New entries are made under random names, and
 * Rename can then give them their final ones. The stored path serves messages only.
 */
#include "installer/run/link_free_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>

#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

// O_NOFOLLOW guards only the last part of a path, so these flags keep links out only when a single
// name is opened at a time.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kUniqueTries = 100;
constexpr mode_t kFolderMode = 0755;

// Reads errno as it stands, so it must be called before any cleanup that could overwrite it.
QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Entries decodes names with fromLocal8Bit; the two conversions must stay a pair, or listed names
// could not be opened again.
QByteArray Encoded(const QString& name) { return name.toLocal8Bit(); }

QString RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString suffix;
  for (int i = 0; i < 6; ++i)
    suffix += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(36)]);
  return suffix;
}

// The result is 19 characters longer than `name` and `tag` together, which counts towards the file
// system's limit on names.
QString UniqueName(const QString& name, const char* tag) {
  return QLatin1Char('.') + name + QStringLiteral(".patchwell-") + QLatin1String(tag) +
         QLatin1Char('-') + RandomSuffix();
}

// A name with a slash would make openat walk through folders in between, where links are followed.
bool IsOnePart(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/'));
}

}  // namespace

LinkFreeFolder LinkFreeFolder::Open(const QString& absolutePath) {
  if (!absolutePath.startsWith(QLatin1Char('/')))
    throw InstallerError(absolutePath + ": is not a full path");
  UniqueFd root(open("/", kFolderFlags));
  if (!root.valid()) throw InstallerError("/: cannot be opened: " + SystemReason());
  // For "/opt/app" this passes "opt/app", so Child opens "opt" in the root and then "app" in that.
  return LinkFreeFolder(std::move(root), QStringLiteral("/")).Descend(absolutePath.mid(1));
}

LinkFreeFolder LinkFreeFolder::OpenTop(const QString& path) {
  UniqueFd top(open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top.valid()) throw InstallerError(path + ": cannot be opened: " + SystemReason());
  return LinkFreeFolder(std::move(top), path);
}

LinkFreeFolder LinkFreeFolder::Child(const QString& name) const {
  if (!IsOnePart(name)) throw InstallerError(PathOf(name) + ": is not a plain folder name");
  const QString path = PathOf(name);
  // This look only chooses a clear message. The entry can change before the openat below, whose
  // flags are what really refuse a link.
  switch (KindOf(name)) {
    case EntryKind::kFolder:
      break;
    case EntryKind::kLink:
      throw InstallerError(path + ": is a symbolic link, which the installer does not follow");
    case EntryKind::kMissing:
      throw InstallerError(path + ": does not exist");
    default:
      throw InstallerError(path + ": is not a folder");
  }
  UniqueFd child(openat(fd(), Encoded(name).constData(), kFolderFlags));
  if (!child.valid()) {
    // KindOf has just seen a folder, so either error means that the entry was exchanged in
    // between.
    if (errno == ELOOP || errno == ENOTDIR)
      throw InstallerError(path + ": was replaced by a symbolic link or a file");
    throw InstallerError(path + ": cannot be opened: " + SystemReason());
  }
  return LinkFreeFolder(std::move(child), path);
}

LinkFreeFolder LinkFreeFolder::Descend(const QString& relative) const {
  // Starts from a duplicate, so that the result has a descriptor of its own and this folder stays
  // open. An empty `relative` thus gives this same folder again.
  LinkFreeFolder folder(UniqueFd(fcntl(fd(), F_DUPFD_CLOEXEC, 0)), path_);
  if (!folder.fd_.valid()) throw InstallerError(path_ + ": cannot be opened: " + SystemReason());
  // Empty parts and "." are passed over, so "a//./b" opens "a" and then "b". A ".." is not: it
  // reaches Child, which throws.
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    folder = folder.Child(part);
  }
  return folder;
}

QString LinkFreeFolder::PathOf(const QString& name) const {
  // The root's path already ends in a slash, so "opt" in it becomes "/opt" and not "//opt".
  return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

EntryKind LinkFreeFolder::KindOf(const QString& name) const {
  struct stat info {};
  // Any failure of fstatat is answered as kMissing, not only an absent entry.
  if (fstatat(fd(), Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return EntryKind::kMissing;
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::kFolder;
  if (S_ISLNK(info.st_mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

UniqueFd LinkFreeFolder::OpenFile(const QString& name) const {
  // O_NONBLOCK: a pipe planted under the name must not hold the installer.
  UniqueFd file(openat(fd(), Encoded(name).constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  // The kind is checked on the open descriptor and not by name, so the answer holds for the very
  // file that will be read.
  if (!file.valid() || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return file;
}

// Works in pieces of 64 KiB, so the file's size does not matter to memory. A read error also gives
// an empty result, which equals no real digest.
QByteArray LinkFreeFolder::Digest(const QString& name) const {
  const UniqueFd file = OpenFile(name);
  if (!file.valid()) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    hash.addData(QByteArrayView(buffer, got));
  }
  return hash.result().toHex();
}

QByteArray LinkFreeFolder::Read(const QString& name, qint64 limit) const {
  const UniqueFd file = OpenFile(name);
  if (!file.valid()) throw InstallerError(PathOf(name) + ": is not a plain file that can be read");
  QByteArray bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InstallerError(PathOf(name) + ": cannot be read: " + SystemReason());
    if (got == 0) return bytes;
    // Counts the bytes really read instead of trusting a size asked beforehand, so a file that
    // grows meanwhile is caught too. It is tested before the append: with a limit of 100, 100
    // bytes pass and the 101st throws.
    if (bytes.size() + got > limit)
      throw InstallerError(PathOf(name) + ": is larger than " + QString::number(limit) + " bytes");
    bytes.append(buffer, got);
  }
}

NewFile LinkFreeFolder::CreateUnique(const QString& name, const char* tag, mode_t mode) const {
  for (int attempt = 0; attempt < kUniqueTries; ++attempt) {
    QString unique = UniqueName(name, tag);
    // O_EXCL makes the check for a free name and the creation one step. Only EEXIST leads to
    // another try; other errors would just repeat. The mask drops the setuid, setgid and sticky
    // bits.
    UniqueFd file(openat(fd(), Encoded(unique).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
    if (file.valid()) {
      // The umask must not narrow what the package gives.
      if (fchmod(file.get(), mode & 0777) != 0) {
        // Saved first, because unlinkat may change errno.
        const QString why = SystemReason();
        unlinkat(fd(), Encoded(unique).constData(), 0);  // ours, just made, and failed already
        throw InstallerError(PathOf(unique) + ": cannot be given its mode: " + why);
      }
      return {std::move(file), std::move(unique)};
    }
    if (errno != EEXIST)
      throw InstallerError(PathOf(unique) + ": cannot be made: " + SystemReason());
  }
  throw InstallerError(PathOf(name) + ": no free name beside it for a new file");
}

QString LinkFreeFolder::CreateUniqueFolder(const QString& name, const char* tag) const {
  for (int attempt = 0; attempt < kUniqueTries; ++attempt) {
    const QString unique = UniqueName(name, tag);
    if (mkdirat(fd(), Encoded(unique).constData(), kFolderMode) == 0) {
      // mkdirat's mode is narrowed by the umask, so it is set again afterwards.
      GiveFolderMode(unique);
      return unique;
    }
    if (errno != EEXIST)
      throw InstallerError(PathOf(unique) + ": cannot be made: " + SystemReason());
  }
  throw InstallerError(PathOf(name) + ": no free name beside it for a new folder");
}

void LinkFreeFolder::MakeFolder(const QString& name) const {
  if (!IsOnePart(name)) throw InstallerError(PathOf(name) + ": is not a plain folder name");
  // Here a taken name is an error, even when it belongs to a folder, since the caller asked for
  // exactly this name.
  if (mkdirat(fd(), Encoded(name).constData(), kFolderMode) != 0)
    throw InstallerError(PathOf(name) + ": cannot be made: " + SystemReason());
  GiveFolderMode(name);
}

// A new folder's mode, whatever the umask: opened without following a link, so that a link
// swapped in for it gives nothing its mode.
void LinkFreeFolder::GiveFolderMode(const QString& name) const {
  const UniqueFd folder(openat(fd(), Encoded(name).constData(), kFolderFlags));
  if (!folder.valid() || fchmod(folder.get(), kFolderMode) != 0) {
    const QString why = SystemReason();
    unlinkat(fd(), Encoded(name).constData(), AT_REMOVEDIR);  // ours, just made and still empty
    throw InstallerError(PathOf(name) + ": cannot be given its mode: " + why);
  }
}

void LinkFreeFolder::Rename(const QString& from, const QString& to, bool replace) const {
  // renameat puts a file over an existing one in a single step, so `to` is never absent in
  // between. RENAME_NOREPLACE has the kernel check and rename together, which a separate KindOf
  // before the rename could not do.
  const int done = replace
                       ? renameat(fd(), Encoded(from).constData(), fd(), Encoded(to).constData())
                       : renameat2(fd(), Encoded(from).constData(), fd(), Encoded(to).constData(),
                                   RENAME_NOREPLACE);
  if (done != 0)
    throw InstallerError(PathOf(from) + ": cannot be renamed to " + to + ": " + SystemReason());
}

QString LinkFreeFolder::MoveAside(const QString& name, const char* tag) const {
  for (int attempt = 0; attempt < kUniqueTries; ++attempt) {
    const QString unique = UniqueName(name, tag);
    // Without RENAME_NOREPLACE an entry that happened to have the random name would be
    // overwritten. The returned name is what a caller needs to find the entry again.
    if (renameat2(fd(), Encoded(name).constData(), fd(), Encoded(unique).constData(),
                  RENAME_NOREPLACE) == 0)
      return unique;
    if (errno != EEXIST)
      throw InstallerError(PathOf(name) + ": cannot be moved aside: " + SystemReason());
  }
  throw InstallerError(PathOf(name) + ": no free name beside it to move it to");
}

bool LinkFreeFolder::RemoveFile(const QString& name, QString& why) const {
  // ENOENT counts as success because the wanted state is reached; `why` is set only when the
  // answer is false.
  if (unlinkat(fd(), Encoded(name).constData(), 0) == 0 || errno == ENOENT) return true;
  why = SystemReason();
  return false;
}

bool LinkFreeFolder::RemoveEmptyFolder(const QString& name) const {
  return unlinkat(fd(), Encoded(name).constData(), AT_REMOVEDIR) == 0;
}

void LinkFreeFolder::RemoveTree(const QString& name) const {
  // KindOf does not follow links, so a link to a folder falls through to RemoveFile, which removes
  // the link and leaves its target alone.
  if (KindOf(name) == EntryKind::kFolder) {
    const LinkFreeFolder folder = Child(name);
    // The contents must go first, since AT_REMOVEDIR removes only an empty folder. Entries returns
    // a finished list, so deleting does not disturb a listing in progress.
    for (const QString& entry : folder.Entries()) folder.RemoveTree(entry);
    if (unlinkat(fd(), Encoded(name).constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
      throw InstallerError(PathOf(name) + ": cannot be removed: " + SystemReason());
    return;
  }
  QString why;
  if (!RemoveFile(name, why)) throw InstallerError(PathOf(name) + ": cannot be removed: " + why);
}

QStringList LinkFreeFolder::Entries() const {
  QStringList names;
  // fdopendir takes over the descriptor it is given and closedir closes it, so it gets a copy and
  // fd_ stays usable.
  const int copy = fcntl(fd(), F_DUPFD_CLOEXEC, 0);
  DIR* folder = copy < 0 ? nullptr : fdopendir(copy);
  if (folder == nullptr) {
    if (copy >= 0) close(copy);
    throw InstallerError(path_ + ": cannot be listed: " + SystemReason());
  }
  rewinddir(folder);  // the copy shares its position with every other copy of the descriptor
  while (const dirent* entry = readdir(folder)) {
    const QString name = QString::fromLocal8Bit(entry->d_name);
    if (name != QLatin1String(".") && name != QLatin1String("..")) names.append(name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

QByteArray CopyAndDigest(int from, int to, const QString& what) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InstallerError(what + ": cannot be read: " + SystemReason());
    if (got == 0) break;
    // Hashes the same buffer that is written, so the digest describes the copied bytes even if the
    // source changes afterwards.
    hash.addData(QByteArrayView(buffer, got));
    // write may take only a part: of 65536 bytes it may accept 40000, and the next round sends the
    // other 25536 from offset 40000.
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = write(to, buffer + written, static_cast<std::size_t>(got - written));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) throw InstallerError(what + ": cannot be copied: " + SystemReason());
      written += put;
    }
  }
  return hash.result().toHex();
}

}  // namespace patchwell
