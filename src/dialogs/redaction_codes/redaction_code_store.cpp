/*
 * Holds the shared list of redaction-code sets and brings its changes to disk. Loading reads each
 * file of the code folder in turn, which leaves the sets of one file next to each other; saving
 * relies on this to treat neighbours with the same path as one file. SaveRedactionCodeSets first
 * gives new sets a path, then stores each group, and last rebuilds the list from the results.
 */
#include <cstdio>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/redaction_codes/redaction_code_folder.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// Null means not read yet, which differs from a list that was read and is empty.
std::unique_ptr<RedactionCodeSetList> gSets;

std::int32_t RemoveFileAt(const std::string& path) {
  return CatchHostError([&] {
    const SXFileSys fileSys = gHost.support->DefaultFileSystem();
    const SXPath item =
        gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), path.c_str(), nullptr);
    const std::int32_t code = gHost.support->RemoveFile(fileSys, item);
    gHost.support->ReleasePath(fileSys, item);
    // A file that is already gone counts as removed.
    if (code != 0 && code != kFileErrNotFound) RaiseAnsweredError(FileErrorCode(code));
  });
}

/// A free "redaction_set_<n>.xml" name of the folder; `counter` goes on
/// from the last name given in this save.
std::string FreeFileName(const std::string& folder, int& counter) {
  // The counter keeps names apart within one save: no file is written until all new sets have a
  // path, so the disk alone would offer the same name twice.
  for (;;) {
    const std::string path = folder + "/redaction_set_" + std::to_string(++counter) + ".xml";
    if (CodeItemAt(path) == CodeItem::kNone) return path;
  }
}

/// Writes or removes the file of the sets [first, last), which share it.
/// False when that failed; the file is then as it was.
bool StoreGroup(RedactionCodeSetList& list, std::size_t first, std::size_t last) {
  bool allDeleted = true;
  bool changed = false;
  std::vector<const RedactionCodeSet*> kept;
  for (std::size_t index = first; index < last; ++index) {
    const RedactionCodeSet& set = list[index];
    allDeleted = allDeleted && set.deleted;
    changed = changed || set.modified;
    if (!set.deleted) kept.push_back(&set);
  }
  const std::string& path = list[first].path;
  if (allDeleted) return CodeItemAt(path) != CodeItem::kFile || RemoveFileAt(path) == 0;
  if (!changed) return true;
  // Wrapping follows the group's full size, so a file of three sets with two deleted is still
  // written with the wrapper.
  const std::string text = RedactionCodeFileText(kept, last - first > 1);
  return WarnOfHostError("write the redaction codes file", path,
                         [&] { ReplaceFileWithText(path, text); }) == 0;
}

}  // namespace

RedactionCodeSetList& LoadRedactionCodeSets() {
  if (gSets) return *gSets;
  // Created before the folder is looked up, so a missing folder gives an empty list that later
  // calls reuse without trying again.
  gSets = std::make_unique<RedactionCodeSetList>();
  const std::string folder = RedactionCodeFolder(true);
  if (folder.empty()) return *gSets;
  for (const std::string& file : FilesOfFolder(folder)) ReadRedactionCodeSetFile(file, *gSets);
  return *gSets;
}

bool SaveRedactionCodeSets(RedactionCodeSetList& list) {
  std::string folder;
  bool folderTried = false;
  int counter = 0;
  for (RedactionCodeSet& set : list) {
    if (!set.path.empty() || set.deleted) continue;
    // The folder is looked up at most once per save, and only when some set needs a file.
    if (!folderTried) {
      folder = RedactionCodeFolder(true);
      folderTried = true;
    }
    if (!folder.empty()) set.path = FreeFileName(folder, counter);
  }
  bool allStored = true;
  std::vector<bool> stored(list.size(), true);
  // Walks the list in runs of equal paths: a, a, b gives the groups [0, 2) and [2, 3).
  for (std::size_t first = 0; first < list.size();) {
    std::size_t last = first + 1;
    while (last < list.size() && list[last].path == list[first].path) ++last;
    bool done = !list[first].path.empty() && StoreGroup(list, first, last);
    if (list[first].path.empty()) {
      // A new set with no folder to go to stays new; a deleted one was
      // never stored, so nothing is lost by dropping it.
      done = true;
      for (std::size_t index = first; index < last; ++index) done = done && list[index].deleted;
    }
    for (std::size_t index = first; index < last; ++index) stored[index] = done;
    allStored = allStored && done;
    first = last;
  }
  RedactionCodeSetList kept;
  for (std::size_t index = 0; index < list.size(); ++index) {
    RedactionCodeSet& set = list[index];
    // Sets of a failed group, deleted ones included, are kept with their flags for the next save.
    if (stored[index]) {
      if (set.deleted) continue;
      set.modified = set.isNew = false;
    }
    kept.push_back(std::move(set));
  }
  list = std::move(kept);
  return allStored;
}

void ReplaceRedactionCodeSets(RedactionCodeSetList list) {
  // Assigning into the existing object keeps references from LoadRedactionCodeSets valid.
  if (!gSets) gSets = std::make_unique<RedactionCodeSetList>();
  *gSets = std::move(list);
}

void DestroyRedactionCodeSets() { gSets.reset(); }

}  // namespace vidadi
