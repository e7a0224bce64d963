#pragma once
// The new files of an update, staged in the installed copy and then put in place. Each new or
// changed file is copied beside its target under a name of its own; a folder the copy lacks is
// made whole under a name of its own and renamed into place at the end. Until Commit nothing the
// copy had is changed, so a failure (a full disk, a symbolic link in the way, a payload that
// changes while it is copied) leaves the copy as it was. A file where the update puts a folder,
// or a folder where it puts a file, is replaced only when it holds nothing but what the installed
// version put there, unchanged; otherwise staging fails.

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "installer/run/link_free_folder.h"
#include "installer/run/package_payload.h"

namespace patchwell {

class StagedUpdate {
 public:
  /// `prefix` and `payload` outlive the update. `installed` holds the digests of the files the
  /// installed version's manifest lists, by path. Runs as root.
  StagedUpdate(const LinkFreeFolder& prefix, const LinkFreeFolder& payload,
               std::map<QString, QByteArray> installed);
  /// Removes whatever was staged and not put in place.
  ~StagedUpdate();
  StagedUpdate(const StagedUpdate&) = delete;
  StagedUpdate& operator=(const StagedUpdate&) = delete;

  /// Stages `file` unless the copy already has it as it is. Throws InstallerError naming the
  /// path; the copy is unchanged.
  void Stage(const PayloadFile& file);
  /// Puts everything staged in place; answers how many files and folders were. Throws
  /// InstallerError naming the path that could not be put in place.
  int Commit();
  /// How many files Stage took.
  int staged() const { return stagedFiles_; }

 private:
  struct Folder {
    std::shared_ptr<const LinkFreeFolder> folder;
    bool isNew = false;  // inside a folder the update made: nothing of the copy's is there
  };
  struct Change {
    std::shared_ptr<const LinkFreeFolder> parent;
    QString name;    // the entry it puts in place
    QString staged;  // the name it is staged under; empty once in place
    EntryKind replaces = EntryKind::kMissing;
    bool isFolder = false;
  };

  const Folder& FolderAt(const QString& relative);
  bool IsAsInstalled(const LinkFreeFolder& folder, const QString& name, const QString& relative,
                     int depth) const;
  void Replace(Change& change);

  const LinkFreeFolder& prefix_;
  const LinkFreeFolder& payload_;
  std::map<QString, QByteArray> installed_;
  std::map<QString, Folder> folders_;  // by path relative to the prefix
  std::vector<Change> changes_;
  int stagedFiles_ = 0;
};

}  // namespace patchwell
