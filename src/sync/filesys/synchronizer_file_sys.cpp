#include "sync/filesys/synchronizer_file_sys.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "platform/filesys/sx_file_sys.h"
#include "sync/filesys/resource_content_file.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_database.h"
#include "verd_files.h"

namespace vidadi {
namespace {

CachedAtom kSyncName(CSynchronizerFileSysImpl::kName);

constexpr std::int32_t kNoResource = -1;
constexpr std::int32_t kStateCreate = 1;
constexpr std::int32_t kStateRequest = 2;
constexpr std::int32_t kStateUpdate = 3;
constexpr std::uint16_t kLocalWriteMode = kFileModeRead | kFileModeWrite | kFileModeCreate;

FileSysHolder<CSynchronizerFileSysImpl> gSyncFileSys;

/// One open resource file.
struct SyncOpenFile {
  std::int32_t rid = kNoResource;
  std::int32_t state = kStateRequest;  // what closing reports
  bool writing = false;
  bool failed = false;  // a write or flush failed: nothing is installed
  SXFile local = nullptr;
  SXPath localPath = nullptr;  // when writing: the new content's file
};

SyncOpenFile* FileOf(VerdFsFile file) { return static_cast<SyncOpenFile*>(file); }

std::int32_t IdOf(VerdFsPath path) {
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(path));
}

std::int32_t StateFor(std::uint16_t mode) {
  if ((mode & kFileModeCreate) != 0) return kStateCreate;
  if ((mode & kFileModeWrite) != 0) return kStateUpdate;
  return kStateRequest;
}

SXPath DiskPath(const std::string& text) {
  return gHost.support->MakePath(gHost.support->DefaultFileSystem(), host_names::gPOSIXPath.Get(),
                                 text.c_str(), nullptr);
}

/// Opens the content the lock holds, as it is now, for reading.
void OpenForReading(const ResourceContentLock& lock, SyncOpenFile& file) {
  // The lock's own descriptor: the very file it found, even if it is replaced meanwhile.
  file.localPath = DiskPath("/proc/self/fd/" + std::to_string(lock.fd()));
  const std::int32_t code = gHost.support->OpenFile(gHost.support->DefaultFileSystem(),
                                                    file.localPath, kFileModeRead, &file.local);
  if (code != kFileErrNone) RaiseAnsweredError(FileErrorCode(code));
}

/// Makes the new content's file beside the content file; a change of the
/// content (no create bit) starts from the bytes there are.
void OpenForWriting(const ResourceContentLock& lock, SyncOpenFile& file, std::uint16_t mode) {
  const SXFileSys disk = gHost.support->DefaultFileSystem();
  const SXPath folder = DiskPath(std::filesystem::path(lock.path()).parent_path().string());
  const std::int32_t made =
      CatchHostError([&] { file.localPath = gHost.support->TempPath(disk, folder); });
  gHost.support->ReleasePath(disk, folder);
  Reraise(made);
  const std::int32_t code =
      gHost.support->OpenFile(disk, file.localPath, kLocalWriteMode, &file.local);
  if (code != kFileErrNone) RaiseAnsweredError(FileErrorCode(code));
  if ((mode & kFileModeCreate) == 0 && lock.fd() >= 0) {
    const std::string bytes = lock.ReadAll();
    if (gHost.support->WriteFileBytes(file.local, bytes.data(), bytes.size()) != bytes.size())
      RaiseAnsweredError(FileErrorCode(kFileErrIO));
    gHost.support->SetFilePos(file.local, 0);
  }
}

/// Closes and releases what the record holds; a new content file that is
/// not to be installed is removed. Answers the first host error.
std::int32_t ReleaseLocal(SyncOpenFile& file, bool removeWritten) {
  const SXFileSys disk = gHost.support->DefaultFileSystem();
  std::int32_t first = 0;
  const auto keep = [&first](std::int32_t code) {
    if (first == 0) first = code;
  };
  if (file.local != nullptr) keep(CatchHostError([&] { gHost.support->CloseFile(file.local); }));
  file.local = nullptr;
  if (file.localPath != nullptr) {
    if (removeWritten)
      (void)WarnOfHostError("remove the unfinished copy of a resource", "",
                            [&] { gHost.support->RemoveFile(disk, file.localPath); });
    keep(CatchHostError([&] { gHost.support->ReleasePath(disk, file.localPath); }));
  }
  file.localPath = nullptr;
  return first;
}

/// Renames the new content over the old under the catalogue's lock, and
/// records there, in the same step, that it is to go up: a download under
/// way then neither replaces it nor takes the request back.
bool InstallWritten(SyncOpenFile& file, const std::string& written) {
  try {
    auto db = OpenSynchronizerDatabase();
    db->SetAutoCommit(false);
    InstallResourceContent(static_cast<std::uint32_t>(file.rid), written);
    auto due = db->PrepareStatement(
        "update resources set state=?, lastsynchronized=0, synchretries=0 where rid=?");
    due->SetInt(0, file.state);
    due->SetInt(1, file.rid);
    due->ExecuteUpdate();
    db->Commit();
    return true;
  } catch (const PRException&) {
    return false;  // the caller answers the failure; the written file is gone
  }
}

}  // namespace

std::int32_t CSynchronizerFileSysImpl::Open(VerdFsPath path, std::uint16_t mode,
                                            VerdFsFile* outFile) {
  if (outFile == nullptr) return kNoResource;
  *outFile = nullptr;
  const std::int32_t rid = IdOf(path);
  if (rid == kNoResource) return kNoResource;
  auto file = std::make_unique<SyncOpenFile>();
  file->rid = rid;
  file->state = StateFor(mode);
  file->writing = (mode & (kFileModeWrite | kFileModeCreate)) != 0;
  std::int32_t code = 0;
  try {
    // The catalogue's lock is held only while the lock is made (bounded wait).
    const ResourceContentLock lock(static_cast<std::uint32_t>(rid));
    if (!lock.known() || (!file->writing && lock.fd() < 0)) return FileErrorCode(kFileErrNotFound);
    code = CatchHostError([&] {
      if (file->writing)
        OpenForWriting(lock, *file, mode);
      else
        OpenForReading(lock, *file);
    });
  } catch (const PRException& e) {
    // The catalogue stayed locked or cannot be read, or the folder of the
    // copies cannot be made: the file cannot be opened, and the log says why.
    std::fprintf(stderr, "verdant: cannot open the synchronizer's copy of resource %d: %s\n", rid,
                 e.what());
    code = FileErrorCode(kFileErrCannotOpen);
  }
  if (code != 0) {
    (void)ReleaseLocal(*file, true);
    return code;
  }
  *outFile = file.release();
  return 0;
}

std::int32_t CSynchronizerFileSysImpl::Close(VerdFsFile handle) {
  if (handle == nullptr) return kNoResource;
  const std::unique_ptr<SyncOpenFile> file(FileOf(handle));
  if (!file->writing) return ReleaseLocal(*file, false);
  std::string written;
  if (!file->failed)
    file->failed = CatchHostError([&] {
                     gHost.support->FlushFile(file->local);
                     char* text = gHost.support->PathToCString(gHost.support->DefaultFileSystem(),
                                                               file->localPath);
                     written = text;
                     gHost.support->Free(text);
                   }) != 0;
  const std::int32_t released = ReleaseLocal(*file, file->failed);
  if (file->failed || released != 0) {
    if (!file->failed) std::filesystem::remove(written);
    return released != 0 ? released : FileErrorCode(kFileErrIO);
  }
  if (!InstallWritten(*file, written)) return FileErrorCode(kFileErrIO);
  // Stored whole: now the synchronizer may publish it.
  if (const ContentStored& told = CurrentContentStored()) {
    told(file->rid, file->state);
  } else if (CResourceManager* manager = CResourceManager::Get()) {
    manager->SetState(file->rid, file->state);
    manager->SyncResources(file->rid, false);
  }
  return 0;
}

std::int32_t CSynchronizerFileSysImpl::Flush(VerdFsFile handle) {
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr) return kNoResource;
  const std::int32_t code = CatchHostError([&] { gHost.support->FlushFile(file->local); });
  if (code != 0 && file->writing) file->failed = true;
  return code;
}

std::int32_t CSynchronizerFileSysImpl::SetPosition(VerdFsFile handle, std::int64_t position) {
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr) return kNoResource;
  return CatchHostError([&] { gHost.support->SetFilePos(file->local, position); });
}

std::int32_t CSynchronizerFileSysImpl::GetPosition(VerdFsFile handle, std::int64_t* position) {
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr || position == nullptr) return kNoResource;
  return CatchHostError([&] { *position = gHost.support->GetFilePos(file->local); });
}

std::int32_t CSynchronizerFileSysImpl::GetEndOfFile(VerdFsFile handle, std::int64_t* length) {
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr || length == nullptr) return kNoResource;
  return CatchHostError([&] { *length = gHost.support->GetFileEOF(file->local); });
}

std::int64_t CSynchronizerFileSysImpl::Read(void* buffer, std::size_t itemSize, std::size_t count,
                                            VerdFsFile handle, std::int32_t* error) {
  if (error != nullptr) *error = 0;
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr || itemSize == 0) return 0;
  std::size_t items = 0;
  const std::int32_t code = CatchHostError([&] {
    const std::size_t got = gHost.support->ReadFileBytes(file->local, buffer, itemSize * count);
    if (got % itemSize != 0)  // a partial item stays unread
      gHost.support->SetFilePos(file->local, gHost.support->GetFilePos(file->local) -
                                                 static_cast<std::int64_t>(got % itemSize));
    items = got / itemSize;
  });
  if (error != nullptr) *error = code;
  return code == 0 ? static_cast<std::int64_t>(items) : 0;
}

std::int64_t CSynchronizerFileSysImpl::Write(const void* buffer, std::size_t itemSize,
                                             std::size_t count, VerdFsFile handle,
                                             std::int32_t* error) {
  if (error != nullptr) *error = 0;
  SyncOpenFile* file = FileOf(handle);
  if (file == nullptr || !file->writing || itemSize == 0) {
    if (error != nullptr) *error = kNoResource;
    return 0;
  }
  std::size_t put = 0;
  const std::int32_t code = CatchHostError(
      [&] { put = gHost.support->WriteFileBytes(file->local, buffer, itemSize * count); });
  if (code != 0 || put != itemSize * count) file->failed = true;
  if (error != nullptr) *error = code;
  return code == 0 ? static_cast<std::int64_t>(put / itemSize) : 0;
}

SXAtom CSynchronizerFileSysImpl::GetFileSystemName() { return kSyncName.Get(); }

VerdFsPath CSynchronizerFileSysImpl::CreatePath(SXAtom specType, const void* spec, const void*) {
  if (specType != host_names::gResourceID.Get()) return nullptr;
  return const_cast<void*>(spec);
}

bool CreateSynchronizerFileSys() {
  gSyncFileSys.Create();
  return true;
}

bool DestroySynchronizerFileSys() {
  gSyncFileSys.Destroy();
  return true;
}

}  // namespace vidadi
