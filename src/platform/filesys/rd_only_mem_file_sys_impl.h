#pragma once
// "CMem": a read-only host file system over blocks of memory. A path is a
// VerdMemoryBlock (verd_file_system_record.h) that the file system owns
// from MakePath's "MemoryBlock" until the path is released; each open file
// reads a copy of it with its own position. Writing, flushing and every
// item operation are refused.
//
// Made by the plug-in's init and removed at shutdown; main thread only.

#include "platform/filesys/sx_file_sys_impl.h"

namespace vidadi {

class CRdOnlyMemFileSysImpl : public CSXFileSysImpl {
 public:
  static constexpr const char* kName = "CMem";

  /// The record of the open file gets the block's bytes, length and start.
  std::int32_t Open(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile) override;
  /// Frees the open file's record (never the bytes).
  std::int32_t Close(VerdFsFile file) override;
  /// A position below the length; -1 for one at or beyond it.
  std::int32_t SetPosition(VerdFsFile file, std::int64_t position) override;
  std::int32_t GetPosition(VerdFsFile file, std::int64_t* position) override;
  std::int32_t GetEndOfFile(VerdFsFile file, std::int64_t* length) override;
  /// Whole items still there, at most `count`; -1 when not one is left.
  std::int64_t Read(void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                    std::int32_t* error) override;
  SXAtom GetFileSystemName() override;
  /// "MemoryBlock": the record itself, taken over.
  VerdFsPath CreatePath(SXAtom specType, const void* spec, const void* extra) override;
  /// Frees the path's record.
  void DisposePath(VerdFsPath path) override;
};

/// Init and term steps of the memory file system; answer true (a refused
/// registration leaves it out, as the host then has no use for it).
bool CreateReadOnlyMemFileSys();
bool DestroyReadOnlyMemFileSys();
/// The registered memory file system, or null.
CRdOnlyMemFileSysImpl* ReadOnlyMemFileSys();

}  // namespace vidadi
