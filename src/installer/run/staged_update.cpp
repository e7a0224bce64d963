#include "installer/run/staged_update.h"

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

constexpr int kMaxDepth = 64;
constexpr const char* kNewTag = "new";
constexpr const char* kOldTag = "old";

QString ParentOf(const QString& relative) {
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : relative.left(slash);
}

QString NameOf(const QString& relative) {
  return relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Joined(const QString& folder, const QString& name) {
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

}  // namespace

StagedUpdate::StagedUpdate(const LinkFreeFolder& prefix, const LinkFreeFolder& payload,
                           std::map<QString, QByteArray> installed)
    : prefix_(prefix), payload_(payload), installed_(std::move(installed)) {}

StagedUpdate::~StagedUpdate() {
  for (const Change& change : changes_) {
    if (change.staged.isEmpty()) continue;
    try {
      change.parent->RemoveTree(change.staged);
    } catch (const InstallerError& error) {
      Log(error.why() + "; it stays behind");
    }
  }
}

// Whether `name` holds only files the installed version put there, as it put them.
bool StagedUpdate::IsAsInstalled(const LinkFreeFolder& folder, const QString& name,
                                 const QString& relative, int depth) const {
  switch (folder.KindOf(name)) {
    case EntryKind::kFile: {
      const auto it = installed_.find(relative);
      return it != installed_.end() && folder.Digest(name) == it->second;
    }
    case EntryKind::kFolder: {
      if (depth > kMaxDepth) return false;
      const LinkFreeFolder inner = folder.Descend(name);
      for (const QString& entry : inner.Entries())
        if (!IsAsInstalled(inner, entry, Joined(relative, entry), depth + 1)) return false;
      return true;
    }
    default:
      return false;
  }
}

const StagedUpdate::Folder& StagedUpdate::FolderAt(const QString& relative) {
  if (const auto it = folders_.find(relative); it != folders_.end()) return it->second;
  if (relative.isEmpty())
    return folders_[relative] = {std::make_shared<const LinkFreeFolder>(prefix_.Descend({})),
                                 false};
  const Folder parent = FolderAt(ParentOf(relative));
  const QString name = NameOf(relative);
  const LinkFreeFolder& in = *parent.folder;
  if (parent.isNew) {
    in.MakeFolder(name);
    return folders_[relative] = {std::make_shared<const LinkFreeFolder>(in.Descend(name)), true};
  }
  const EntryKind kind = in.KindOf(name);
  switch (kind) {
    case EntryKind::kFolder:
      return folders_[relative] = {std::make_shared<const LinkFreeFolder>(in.Descend(name)), false};
    case EntryKind::kMissing:
      break;
    case EntryKind::kFile:
      if (IsAsInstalled(in, name, relative, 0)) break;
      throw InstallerError(in.PathOf(name) +
                           ": is a file where the update puts a folder, and not one the installed "
                           "version put there unchanged");
    case EntryKind::kLink:
      throw InstallerError(in.PathOf(name) +
                           ": is a symbolic link where the update puts a folder; the installer "
                           "does not follow links");
    case EntryKind::kOther:
      throw InstallerError(in.PathOf(name) + ": is no folder, where the update puts one");
  }
  const QString staged = in.CreateUniqueFolder(name, kNewTag);
  changes_.push_back({parent.folder, name, staged, kind, true});
  return folders_[relative] = {std::make_shared<const LinkFreeFolder>(in.Descend(staged)), true};
}

void StagedUpdate::Stage(const PayloadFile& file) {
  const QString folderPath = ParentOf(file.path);
  const QString name = NameOf(file.path);
  const UniqueFd source = payload_.Descend(folderPath).OpenFile(name);
  if (!source.valid())
    throw InstallerError(payload_.PathOf(file.path) + ": is no longer a plain file");
  const Folder target = FolderAt(folderPath);
  const LinkFreeFolder& in = *target.folder;
  EntryKind replaces = EntryKind::kMissing;
  if (!target.isNew) {
    replaces = in.KindOf(name);
    if (replaces == EntryKind::kFile && in.Digest(name) == file.sha256) return;  // as it is
    if (replaces == EntryKind::kFolder && !IsAsInstalled(in, name, file.path, 0))
      throw InstallerError(in.PathOf(name) +
                           ": is a folder where the update puts a file, and holds more than "
                           "what the installed version put there unchanged");
    if (replaces == EntryKind::kOther)
      throw InstallerError(in.PathOf(name) + ": is no plain file, where the update puts one");
    if (replaces == EntryKind::kLink) replaces = EntryKind::kMissing;  // the link itself goes
  }
  NewFile copy = in.CreateUnique(name, kNewTag, file.mode);
  changes_.push_back({target.folder, name, copy.name, replaces, false});
  const QByteArray digest = CopyAndDigest(source.get(), copy.fd.get(), payload_.PathOf(file.path));
  if (!copy.fd.Close()) throw InstallerError(in.PathOf(copy.name) + ": cannot be written in whole");
  if (digest != file.sha256)
    throw InstallerError(payload_.PathOf(file.path) +
                         ": changed while it was copied; it no longer matches the package's "
                         "manifest");
  // A file inside a new folder has its own name there at once: the folder is what moves.
  if (target.isNew) {
    in.Rename(copy.name, name, false);
    changes_.back().staged.clear();
  }
  ++stagedFiles_;
}

// Puts a change in place where something of another kind is: that goes aside first, and comes
// back when the new entry cannot take its place.
void StagedUpdate::Replace(Change& change) {
  const LinkFreeFolder& in = *change.parent;
  const QString aside = in.MoveAside(change.name, kOldTag);
  try {
    in.Rename(change.staged, change.name, false);
  } catch (const InstallerError&) {
    in.Rename(aside, change.name, false);
    throw;
  }
  change.staged.clear();
  try {
    in.RemoveTree(aside);
  } catch (const InstallerError& error) {
    Log(error.why() + "; what it held is no longer installed and stays there");
  }
}

int StagedUpdate::Commit() {
  int count = 0;
  for (Change& change : changes_) {
    if (change.staged.isEmpty()) continue;
    const bool otherKind =
        change.replaces == (change.isFolder ? EntryKind::kFile : EntryKind::kFolder);
    if (otherKind) {
      Replace(change);
    } else {
      // A new folder must not land on anything that appeared meanwhile; a file replaces.
      change.parent->Rename(change.staged, change.name, !change.isFolder);
      change.staged.clear();
    }
    ++count;
  }
  return count;
}

}  // namespace patchwell
