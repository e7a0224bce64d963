#pragma once
// "CSynchronizerFileSys": the content the resource synchronizer keeps for
// each resource, as a host file system. A path is a resource id (the path
// type "ResourceID"); opening it for reading reads the resource's content
// file as it was when opened; opening it for writing writes a new content
// file beside it, which closing installs in one step (under the catalogue's
// lock) and then asks the synchronizer to upload. A write that failed is
// neither installed nor uploaded, and its close answers the failure.
//
// Made by the plug-in's init after the WebDAV file system, removed first of
// the three at shutdown. Main thread only.

#include <cstdint>

#include "platform/filesys/sx_file_sys_impl.h"

namespace vidadi {

class CSynchronizerFileSysImpl : public CSXFileSysImpl {
 public:
  static constexpr const char* kName = "CSynchronizerFileSys";

  /// -1 for id -1; a host file error (not found) for a resource the
  /// catalogue does not know, or, for reading, one with no content yet.
  std::int32_t Open(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile) override;
  /// Installs a complete write and tells the synchronizer: "SetState"
  /// (1 created, 3 changed), then "SyncResource" for the id alone.
  std::int32_t Close(VerdFsFile file) override;
  std::int32_t Flush(VerdFsFile file) override;
  std::int32_t SetPosition(VerdFsFile file, std::int64_t position) override;
  std::int32_t GetPosition(VerdFsFile file, std::int64_t* position) override;
  std::int32_t GetEndOfFile(VerdFsFile file, std::int64_t* length) override;
  /// Whole items; a host error goes to `error` with 0 items.
  std::int64_t Read(void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                    std::int32_t* error) override;
  std::int64_t Write(const void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                     std::int32_t* error) override;
  VerdFsPath CopyPath(VerdFsPath path) override { return path; }
  char* DIPathFromPath(VerdFsPath, VerdFsPath) override { return nullptr; }
  VerdFsPath PathFromDIPath(const char*, VerdFsPath) override { return nullptr; }
  void DisposePath(VerdFsPath) override {}
  SXAtom GetFileSystemName() override;
  /// "ResourceID": the id the path value carries; any other kind: none.
  VerdFsPath CreatePath(SXAtom specType, const void* spec, const void* extra) override;
  std::int32_t Unused50(void*, void*, void*) override { return 0; }
  void Unused51(void*) override {}
};

/// Init and term steps (the init makes it only when it does not exist).
bool CreateSynchronizerFileSys();
bool DestroySynchronizerFileSys();

}  // namespace vidadi
