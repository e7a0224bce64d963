#pragma once
// The record by which a plug-in adds a file system to the host
// (VerdSupport.RegisterFileSystem): its size first, then one callback per
// operation in the host's fixed order. A callback left null tells the host
// that the file system does not offer the operation.
//
// Paths and open files are the file system's own values (a URL text, a
// resource number, a memory block): the host only carries them from one
// callback to the next. The host calls every callback on the main thread,
// only while the record is registered and its plug-in is loaded; none may
// raise a host error to the host (they answer their failure instead).

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_files.h"
#include "verd_types.h"

/// A path of a plug-in file system: its maker's value. Null is "no path".
using VerdFsPath = void*;
/// An open file of a plug-in file system. Null is "no file".
using VerdFsFile = void*;
/// A folder listing in progress, the file system's own.
using VerdFsFolderIterator = void*;

/// What a file system tells of one item. The caller sets size.
struct VerdItemProperties {
  std::size_t size = sizeof(VerdItemProperties);
  bool exists = false;
  VerdItemKind kind = VerdItemKind::kFile;
  std::uint16_t flags = 0;  // none defined yet
  bool creationKnown = false;
  DateTimeRec creation{};
  bool modifiedKnown = false;
  DateTimeRec modified{};
  std::int64_t byteLength = 0;   // files only
  std::int64_t folderSize = -1;  // -1 when not known
};

/// A path of the plug-in's read-only memory file system "CMem": bytes that
/// stay their owner's, in a record made in host memory (Allocate) that the
/// file system takes over (made into a path with MakePath of the kind
/// "MemoryBlock", the record as its value) and frees with the path.
struct VerdMemoryBlock {
  const void* data;
  std::size_t length;    // bytes
  std::size_t position;  // where reading starts
};

/// An operation the host has no use for; kept so the order stays the host's.
using VerdFsUnusedProc = std::int32_t (*)(void*);
using VerdFsUnusedVoidProc = void (*)(void*);

struct VerdFileSystemRecord {
  std::size_t size;  // sizeof(VerdFileSystemRecord)

  /// 0 and the file, or a failure (a host error code, or -1). `mode` holds
  /// VerdFileMode bits.
  std::int32_t (*Open)(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile);
  /// Closes and frees the file; 0, or the reason the close failed (the
  /// file is gone either way).
  std::int32_t (*Close)(VerdFsFile file);
  std::int32_t (*Flush)(VerdFsFile file);
  std::int32_t (*SetPosition)(VerdFsFile file, std::int64_t position);
  std::int32_t (*GetPosition)(VerdFsFile file, std::int64_t* position);
  std::int32_t (*SetEndOfFile)(VerdFsFile file, std::int64_t length);
  std::int32_t (*GetEndOfFile)(VerdFsFile file, std::int64_t* length);
  /// Whole items read or written (-1 at the end of a file that has no more);
  /// `error` 0, or the reason.
  std::int64_t (*Read)(void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                       std::int32_t* error);
  std::int64_t (*Write)(const void* buffer, std::size_t itemSize, std::size_t count,
                        VerdFsFile file, std::int32_t* error);

  std::int32_t (*Remove)(VerdFsPath path);
  std::int32_t (*Rename)(void* first, void* second, void* third);  // not used by the host
  bool (*IsSameFile)(void* unused, VerdFsPath a, VerdFsPath b);
  /// The item's name into the buffer with a NUL; 0, or -1.
  std::int32_t (*GetName)(VerdFsPath path, char* buffer, std::size_t size);
  VerdFsPath (*GetTempPath)(void* unused);
  VerdFsPath (*CopyPath)(VerdFsPath path);
  /// A C text in host memory (the caller frees it), or null.
  char* (*DIPathFromPath)(VerdFsPath path, VerdFsPath relativeTo);
  VerdFsPath (*PathFromDIPath)(const char* text, VerdFsPath relativeTo);
  void (*DisposePath)(VerdFsPath path);
  /// The name under which the host finds the file system.
  SXAtom (*GetFileSystemName)();
  std::int64_t (*GetFreeSpace)(VerdFsPath path);
  VerdFsUnusedProc unused21;
  VerdFsUnusedProc unused22;
  VerdFsUnusedProc unused23;
  VerdFsUnusedProc unused24;
  VerdFsUnusedVoidProc unused25;
  VerdFsUnusedProc unused26;
  std::int32_t (*unused27)(void*, void*, void*, void*);
  VerdFsUnusedProc unused28;
  /// A new path from a spec named by the atom of its type (the types are
  /// the file system's own); null when it takes no such spec.
  VerdFsPath (*CreatePath)(SXAtom specType, const void* spec, const void* extra);
  std::int32_t (*unused30)(void*, void*);
  VerdFsUnusedVoidProc unused31;

  /// Fills the record (whose size the caller set); 0, or the reason.
  std::int32_t (*GetItemProperties)(VerdFsPath path, VerdItemProperties* properties);
  /// The first item of a folder and an iterator over the rest, or null when
  /// the folder is empty or cannot be listed. Item paths are the caller's.
  VerdFsFolderIterator (*FirstFolderItem)(VerdFsPath folder, VerdItemProperties* properties,
                                          VerdFsPath* outItem);
  bool (*NextFolderItem)(VerdFsFolderIterator iterator, VerdItemProperties* properties,
                         VerdFsPath* outItem);
  void (*DestroyFolderIterator)(VerdFsFolderIterator iterator);
  VerdFsUnusedProc unused36;
  /// The URL of a path as a C text in host memory, or null.
  char* (*UrlFromPath)(VerdFsPath path);
  VerdFsPath (*GetParent)(VerdFsPath path);
  std::int32_t (*CreateFolder)(VerdFsPath path);
  std::int32_t (*RemoveFolder)(VerdFsPath path);
  VerdFsUnusedProc unused41;
  VerdFsUnusedProc unused42;
  VerdFsUnusedProc unused43;
  /// The same file with a new mode (or null, and `error`).
  VerdFsFile (*Reopen)(VerdFsFile file, std::uint16_t mode, std::int32_t* error);
  /// Makes what was written reach the file's real home now.
  std::int32_t (*HardFlush)(VerdFsFile file);
  VerdFsUnusedProc unused46;
  std::int32_t (*GetItemPropertiesAsCabinet)(VerdFsPath path, SXCabinet cabinet);
  std::int32_t (*CanPerformItemOperation)(VerdFsPath path, const char* operation);
  std::int32_t (*PerformItemOperation)(VerdFsPath path, const char* operation,
                                       SXCabinet parameters);
  std::int32_t (*unused50)(void*, void*, void*);
  VerdFsUnusedVoidProc unused51;

  VerdFsUnusedProc unused52to65[14];
};
