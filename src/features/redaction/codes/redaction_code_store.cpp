/*
 * Keeps the redaction code sets in one shared list and stores them as XML files in a "Redaction"
 * folder under the user's configuration folder. Loading fills the list once from the files found
 * there. Saving gives new sets a file name, writes or removes files group by group, and then drops
 * the deleted sets whose group was dealt with. Sets read from one file share its path, and saving
 * relies on them standing next to each other in the list.
 */
#include <cstdio>
#include <memory>

#include "cached_atom.h"
#include "host_error.h"
#include "host_tables.h"
#include "redaction_code_sets.h"
#include "verd_files.h"

namespace vidadi {

namespace {

std::unique_ptr<RedactionCodeSetList> gSets;

std::string ConfigFolder(bool create) {
  return Guarded(std::string(), [&] {
    SXFileSys fileSys = nullptr;
    SXPath path = nullptr;
    const std::int32_t code = gHost.verdView->SpecialFolderPath(kFolderDomainUser, kFolderConfig,
                                                                create, &fileSys, &path);
    if (code != 0 || path == nullptr) return std::string();
    char* text = gHost.support->PathToCString(fileSys, path);
    // Copied here because the host's text is freed on the next line.
    std::string out(text != nullptr ? text : "");
    gHost.support->Free(text);
    gHost.support->ReleasePath(fileSys, path);
    return out;
  });
}

CachedAtom gPosixPath("POSIXPath");

/// What is at `path`: 0 nothing, 1 a file, 2 a folder or something else.
int ItemAt(const std::string& path) {
  int kind = 0;
  CatchHostError([&] {
    const SXFileSys fileSys = gHost.support->DefaultFileSystem();
    const SXPath item = gHost.support->MakePath(fileSys, gPosixPath.Get(), path.c_str(), nullptr);
    VerdFileInfo info;
    const std::int32_t code = gHost.support->GetFileInfo(fileSys, item, &info);
    gHost.support->ReleasePath(fileSys, item);
    if (code != 0)
      kind = 2;  // something we cannot see into counts as taken
    else if (info.exists)
      kind = info.kind == VerdItemKind::kFile ? 1 : 2;
  });
  return kind;
}

std::int32_t RemoveFileAt(const std::string& path) {
  return CatchHostError([&] {
    const SXFileSys fileSys = gHost.support->DefaultFileSystem();
    const SXPath item = gHost.support->MakePath(fileSys, gPosixPath.Get(), path.c_str(), nullptr);
    const std::int32_t code = gHost.support->RemoveFile(fileSys, item);
    gHost.support->ReleasePath(fileSys, item);
    // A file that is already gone counts as removed, so deleting it again does not fail the save.
    if (code != 0 && code != kFileErrNotFound) RaiseHostError(FileErrorCode(code));
  });
}

/// A free "redaction_set_<n>.xml" name of the folder; `counter` goes on
/// from the last name given in this save.
std::string FreeFileName(const std::string& folder, int& counter) {
  for (;;) {
    // The counter moves on even though no file is written yet, so two new sets of one save get
    // different names. With redaction_set_1.xml on disk, the first new set gets 2 and the next one
    // 3.
    const std::string path = folder + "/redaction_set_" + std::to_string(++counter) + ".xml";
    if (ItemAt(path) == 0) return path;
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
  // With no set left the file itself must go; if no plain file stands at the path, there is
  // nothing to do.
  if (allDeleted) return ItemAt(path) != 1 || RemoveFileAt(path) == 0;
  if (!changed) return true;
  // The second argument counts deleted sets too: a file that held two sets still passes true when
  // only one of them is kept.
  const std::string text = RedactionCodeFileText(kept, last - first > 1);
  return CatchHostError([&] { ReplaceFileWithText(path, text); }) == 0;
}

}  // namespace

std::string RedactionCodeFolder(bool create) {
  const std::string config = ConfigFolder(create);
  if (config.empty()) return {};
  const std::string folder = config + "/Redaction";
  // A plain file of that name gives 1 and is not accepted as the folder.
  if (ItemAt(folder) == 2) return folder;
  if (!create) return {};
  const std::int32_t error = CatchHostError([&] {
    const SXFileSys fileSys = gHost.support->DefaultFileSystem();
    const SXPath path = gHost.support->MakePath(fileSys, gPosixPath.Get(), folder.c_str(), nullptr);
    const std::int32_t code = gHost.support->CreateFolder(fileSys, path, false);
    gHost.support->ReleasePath(fileSys, path);
    if (code != 0) RaiseHostError(FileErrorCode(code));
  });
  return error == 0 ? folder : std::string();
}

RedactionCodeSetList& LoadRedactionCodeSets() {
  if (gSets) return *gSets;
  // The list exists before anything is read, so a missing folder leaves it empty and later calls
  // return it as it is, without another look at the disk.
  gSets = std::make_unique<RedactionCodeSetList>();
  const std::string folder = RedactionCodeFolder(true);
  if (folder.empty()) return *gSets;
  std::vector<std::string> files;
  CatchHostError([&] {
    gHost.forms->ListFolder(
        folder.c_str(),
        [](const char* path, bool isFolder, void* data) {
          if (!isFolder) static_cast<std::vector<std::string>*>(data)->push_back(path);
          return true;
        },
        &files);
  });
  for (const std::string& file : files) ReadRedactionCodeSetFile(file, *gSets);
  return *gSets;
}

bool SaveRedactionCodeSets(RedactionCodeSetList& list) {
  std::string folder;
  bool folderTried = false;
  int counter = 0;
  for (RedactionCodeSet& set : list) {
    if (!set.path.empty() || set.deleted) continue;
    // The folder is looked up only when a new set needs it, and once per save even if that fails.
    if (!folderTried) {
      folder = RedactionCodeFolder(true);
      folderTried = true;
    }
    if (!folder.empty()) set.path = FreeFileName(folder, counter);
  }
  bool allStored = true;
  std::vector<bool> stored(list.size(), true);
  for (std::size_t first = 0; first < list.size();) {
    // A group is a run of neighbours with equal paths. For paths A, A, B the groups are [0, 2) and
    // [2, 3), and each file is handled once.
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
  // Only now are deleted sets dropped and flags cleared, as the groups above are addressed by
  // index. A set whose group failed keeps its flags and its path, so the next save can try again.
  RedactionCodeSetList kept;
  for (std::size_t index = 0; index < list.size(); ++index) {
    RedactionCodeSet& set = list[index];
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
  // The list object stays the same, so a reference from LoadRedactionCodeSets still refers to the
  // current list. If nothing was loaded before, this list also stops a later load from reading the
  // files.
  if (!gSets) gSets = std::make_unique<RedactionCodeSetList>();
  *gSets = std::move(list);
}

void DestroyRedactionCodeSets() { gSets.reset(); }

}  // namespace vidadi
