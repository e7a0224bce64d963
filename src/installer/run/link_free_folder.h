#pragma once
// A folder of the installed copy as the installer, running as root, may touch it: reached from
// "/" through real folders only, and worked on through its descriptor, so that no symbolic link
// in the copy (planted, or swapped in after the copy was found) can lead a write elsewhere. Files
// are read with O_NOFOLLOW, and new ones are made with O_EXCL under names of their own.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "installer/core/unique_fd.h"

namespace patchwell {

enum class EntryKind { kMissing, kFile, kFolder, kLink, kOther };

/// A file made by LinkFreeFolder::CreateUnique: open for writing under its own new name.
struct NewFile {
  UniqueFd fd;
  QString name;
};

class LinkFreeFolder {
 public:
  /// Opens the folder at `absolutePath` one part at a time from "/". Throws InstallerError
  /// naming the part when one is a symbolic link, missing, or no folder. Any thread.
  static LinkFreeFolder Open(const QString& absolutePath);

  /// Opens the folder at `path` as it stands, links on the way to it followed; only below it
  /// are links refused. For the update package, whose place the user chose.
  static LinkFreeFolder OpenTop(const QString& path);

  /// The folder `relative` below this one (parts separated by "/"), opened the same way.
  LinkFreeFolder Descend(const QString& relative) const;

  /// What `name` (one part) is, the entry itself and not what a link names.
  EntryKind KindOf(const QString& name) const;

  /// The plain file `name` opened for reading; an invalid descriptor when it is missing, a link
  /// or anything but a plain file.
  UniqueFd OpenFile(const QString& name) const;
  /// The SHA-256 of the plain file `name` in lower-case hex; empty when it is no plain file.
  QByteArray Digest(const QString& name) const;
  /// The bytes of the plain file `name`, at most `limit` of them. Throws InstallerError naming the
  /// file when it is no plain file, cannot be read, or is larger.
  QByteArray Read(const QString& name, qint64 limit) const;

  /// A new file beside `name`, called ".NAME.patchwell-TAG-XXXXXX" with XXXXXX chosen until no
  /// entry has the name, and made with O_EXCL and O_NOFOLLOW. Throws InstallerError on failure.
  NewFile CreateUnique(const QString& name, const char* tag, mode_t mode) const;
  /// The same for a new folder (mode 0755); answers its name.
  QString CreateUniqueFolder(const QString& name, const char* tag) const;
  /// Makes the folder `name` (mode 0755). Throws InstallerError on failure.
  void MakeFolder(const QString& name) const;

  /// Renames `from` to `to`, both in this folder; the entry moves as it is and a link at `to` is
  /// replaced, not followed. With `replace` false an existing `to` makes it fail. Throws
  /// InstallerError naming both.
  void Rename(const QString& from, const QString& to, bool replace = true) const;
  /// Renames `name` to a new name of its own (as CreateUnique chooses one with `tag`) and
  /// answers that name. Throws InstallerError.
  QString MoveAside(const QString& name, const char* tag) const;
  /// Removes the file (or link) `name`: false with `why` when it cannot; a missing one is gone.
  bool RemoveFile(const QString& name, QString& why) const;
  /// Removes the folder `name` when it is empty; false otherwise.
  bool RemoveEmptyFolder(const QString& name) const;
  /// Removes `name` with everything under it, never through a link. Throws InstallerError.
  void RemoveTree(const QString& name) const;

  /// The names in this folder, without "." and "..", sorted.
  QStringList Entries() const;

  int fd() const { return fd_.get(); }
  /// The folder's path as it was opened, for messages.
  const QString& path() const { return path_; }
  /// `name` in this folder, for messages.
  QString PathOf(const QString& name) const;

 private:
  LinkFreeFolder(UniqueFd fd, QString path) : fd_(std::move(fd)), path_(std::move(path)) {}
  LinkFreeFolder Child(const QString& name) const;
  void GiveFolderMode(const QString& name) const;

  UniqueFd fd_;
  QString path_;
};

/// Copies everything from `from` to `to` and answers the SHA-256 of the bytes copied, in
/// lower-case hex. Throws InstallerError with `what` (the file copied) on a read or write failure.
QByteArray CopyAndDigest(int from, int to, const QString& what);

}  // namespace patchwell
