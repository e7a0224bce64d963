#pragma once
// The base of the plug-in's host file systems: one virtual operation per
// callback of the host's file-system record, each answering "not offered"
// (-1, or no path, file or text) unless a file system overrides it. The
// adapter CSXFileSys<T> (sx_file_sys.h) fills the record that this base
// holds so that each callback reaches the operation of the same role.
//
// Main thread only. No operation lets a host error reach the host: those
// that call the host run in a host exception frame and answer its code.

#include <cstddef>
#include <cstdint>

#include "verd_file_system_record.h"
#include "verd_types.h"

namespace vidadi {

class CSXFileSysImpl {
 public:
  CSXFileSysImpl() = default;
  virtual ~CSXFileSysImpl() = default;
  CSXFileSysImpl(const CSXFileSysImpl&) = delete;
  CSXFileSysImpl& operator=(const CSXFileSysImpl&) = delete;

  // Files.
  virtual std::int32_t Open(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile);
  virtual std::int32_t Close(VerdFsFile file);
  virtual std::int32_t Flush(VerdFsFile file);
  virtual std::int32_t SetPosition(VerdFsFile file, std::int64_t position);
  virtual std::int32_t GetPosition(VerdFsFile file, std::int64_t* position);
  virtual std::int32_t SetEndOfFile(VerdFsFile file, std::int64_t length);
  virtual std::int32_t GetEndOfFile(VerdFsFile file, std::int64_t* length);
  /// Default: error -1, no items.
  virtual std::int64_t Read(void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                            std::int32_t* error);
  virtual std::int64_t Write(const void* buffer, std::size_t itemSize, std::size_t count,
                             VerdFsFile file, std::int32_t* error);

  // Items and paths.
  virtual std::int32_t Remove(VerdFsPath path);
  virtual std::int32_t Rename(void* first, void* second, void* third);
  virtual bool IsSameFile(void* unused, VerdFsPath a, VerdFsPath b);
  virtual std::int32_t GetName(VerdFsPath path, char* buffer, std::size_t size);
  virtual VerdFsPath GetTempPath(void* unused);
  virtual VerdFsPath CopyPath(VerdFsPath path);
  virtual char* DIPathFromPath(VerdFsPath path, VerdFsPath relativeTo);
  virtual VerdFsPath PathFromDIPath(const char* text, VerdFsPath relativeTo);
  virtual char* UrlFromPath(VerdFsPath path);
  /// Default: nothing to free.
  virtual void DisposePath(VerdFsPath path);
  /// Default: no name (kNullAtom).
  virtual SXAtom GetFileSystemName();
  /// Default: 0 bytes.
  virtual std::int64_t GetFreeSpace(VerdFsPath path);
  virtual VerdFsPath CreatePath(SXAtom specType, const void* spec, const void* extra);

  // Folders and item properties.
  virtual std::int32_t GetItemProperties(VerdFsPath path, VerdItemProperties* properties);
  virtual VerdFsFolderIterator FirstFolderItem(VerdFsPath folder, VerdItemProperties* properties,
                                               VerdFsPath* outItem);
  virtual bool NextFolderItem(VerdFsFolderIterator iterator, VerdItemProperties* properties,
                              VerdFsPath* outItem);
  virtual void DestroyFolderIterator(VerdFsFolderIterator iterator);
  virtual std::int32_t CreateFolder(VerdFsPath path);
  virtual std::int32_t RemoveFolder(VerdFsPath path);
  virtual VerdFsPath GetParent(VerdFsPath path);
  /// Default: error 0 and no file.
  virtual VerdFsFile Reopen(VerdFsFile file, std::uint16_t mode, std::int32_t* error);
  /// Default: 0 (nothing to do).
  virtual std::int32_t HardFlush(VerdFsFile file);
  /// GetItemProperties written into a host cabinet: "exists", "isFolder",
  /// "byteLength", "folderSize" and, when known, "creationDate" and
  /// "modDate" (seconds since 1970). GetItemProperties' failure as it is.
  virtual std::int32_t GetItemPropertiesAsCabinet(VerdFsPath path, SXCabinet cabinet);
  virtual std::int32_t CanPerformItemOperation(VerdFsPath path, const char* operation);
  virtual std::int32_t PerformItemOperation(VerdFsPath path, const char* operation,
                                            SXCabinet parameters);

  // Record words the host gives no role here; their defaults only.
  virtual std::int32_t Unused21(void*) { return -1; }
  virtual std::int32_t Unused22(void*) { return 0; }
  virtual std::int32_t Unused23(void*) { return -1; }
  virtual std::int32_t Unused24(void*) { return -1; }
  virtual void Unused25(void*) {}
  virtual std::int32_t Unused26(void*) { return -1; }
  virtual std::int32_t Unused27(void*, void*, void*, void*) { return -1; }
  virtual std::int32_t Unused28(void*) { return 0; }
  virtual std::int32_t Unused30(void*, void*) { return 0; }
  virtual void Unused31(void*) {}
  virtual std::int32_t Unused50(void*, void*, void*) { return -1; }
  virtual void Unused51(void*) {}

  /// The record by which the host knows this file system (filled by the
  /// adapter); the handle the host answered when it was registered.
  const VerdFileSystemRecord& GetHostRecord() const { return record_; }
  SXFileSys handle() const { return handle_; }

 protected:
  VerdFileSystemRecord record_{};
  SXFileSys handle_ = nullptr;
};

}  // namespace vidadi
