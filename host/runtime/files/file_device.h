#pragma once
// File systems other than the POSIX one. A driver makes the records behind
// its paths and opens them as devices: host files whose bytes come from and
// go to the driver instead of a descriptor. MakePath, CopyPath, ReleasePath,
// OpenFile and the byte calls of an open file reach every driver; the other
// path, item and file operations reach a driver that offers them (the
// defaults here refuse, naming the operation).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "verd_files.h"
#include "verd_types.h"

namespace verdant {

/// Raises kErrBadParameter: the file system named does not offer `what`.
[[noreturn]] void RaiseNotOffered(const std::string& fileSystem, const char* what);

/// An open file of a driver. Called on the main thread.
class FileDevice {
 public:
  virtual ~FileDevice() = default;
  /// Like ReadFileBytes: fewer bytes only at the end; a failure raises.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  /// Like WriteFileBytes; a write of no bytes is the driver's to interpret.
  virtual std::size_t Write(const void* buffer, std::size_t size) = 0;
  /// Called once by CloseFile, before the device is destroyed; may raise.
  virtual void Close() = 0;
  /// The URL the device reads, or empty when it has none.
  virtual std::string Url() const { return {}; }
  /// Position, length and flushing, for devices that have them (a request
  /// does not); the defaults refuse.
  virtual std::int64_t Position() const { RaiseNotOffered(Describe(), "file positions"); }
  virtual void SetPosition(std::int64_t) { RaiseNotOffered(Describe(), "file positions"); }
  virtual std::int64_t Length() const { RaiseNotOffered(Describe(), "file lengths"); }
  virtual void SetLength(std::int64_t) { RaiseNotOffered(Describe(), "setting a file's length"); }
  virtual void Flush() {}
  /// How messages name the device's file.
  virtual std::string Describe() const { return "the file"; }
};

/// What a driver keeps for one path (immutable once made).
class DevicePath : public std::enable_shared_from_this<DevicePath> {
 public:
  virtual ~DevicePath() = default;
  /// How messages name the path.
  virtual std::string Describe() const = 0;
};

/// One item of a folder listing.
struct FolderEntry {
  std::shared_ptr<const DevicePath> path;
  VerdFileInfo info;
};

class FileSystemDriver {
 public:
  virtual ~FileSystemDriver() = default;
  /// The record of a new path; raises for a spec type or spec it does not take.
  virtual std::shared_ptr<const DevicePath> MakePath(const std::string& specType,
                                                     const void* spec) = 0;
  /// Opens the path: a file code, and the device on success.
  virtual std::int32_t Open(const DevicePath& path, std::uint16_t mode,
                            std::unique_ptr<FileDevice>& device) = 0;

  /// How messages name the file system.
  virtual std::string Name() const { return "this file system"; }
  /// MakePath with a second value beside the path's own (a base path, a child name).
  virtual std::shared_ptr<const DevicePath> MakePathWith(const std::string& specType,
                                                         const void* spec, const void* extra) {
    (void)extra;
    return MakePath(specType, spec);
  }
  /// A copy of a path; the same immutable record unless the driver copies.
  virtual std::shared_ptr<const DevicePath> CopyOf(const DevicePath& path) {
    return path.shared_from_this();
  }
  /// Like GetFileInfo: 0 with `exists` false for a missing item.
  virtual std::int32_t Info(const DevicePath&, VerdFileInfo&) {
    RaiseNotOffered(Name(), "item information");
  }
  /// The item's name (last component).
  virtual std::string ItemName(const DevicePath&) { RaiseNotOffered(Name(), "item names"); }
  /// The path as text, relative to `relativeTo` when given.
  virtual std::string PathText(const DevicePath&, const DevicePath* relativeTo) {
    (void)relativeTo;
    RaiseNotOffered(Name(), "path texts");
  }
  /// The folder that holds the item, or null at the top.
  virtual std::shared_ptr<const DevicePath> Parent(const DevicePath&) {
    RaiseNotOffered(Name(), "parent folders");
  }
  virtual bool Same(const DevicePath& a, const DevicePath& b) { return &a == &b; }
  /// File codes, 0 when done.
  virtual std::int32_t RemoveFile(const DevicePath&) { RaiseNotOffered(Name(), "removing files"); }
  virtual std::int32_t RemoveFolder(const DevicePath&) {
    RaiseNotOffered(Name(), "removing folders");
  }
  virtual std::int32_t CreateFolder(const DevicePath&) {
    RaiseNotOffered(Name(), "making folders");
  }
  /// The items of a folder, in the file system's order.
  virtual std::vector<FolderEntry> List(const DevicePath&) {
    RaiseNotOffered(Name(), "folder listings");
  }
};

/// Registers a driver (not owned; it lives until the process ends) and
/// answers its file system handle. Called once per driver.
SXFileSys RegisterFileSystem(const char* name, FileSystemDriver* driver);
/// The driver of a handle, or null for the POSIX file system.
FileSystemDriver* DriverOf(SXFileSys fileSys);

/// The device of an open file, or null for a POSIX file; raises
/// kErrBadParameter for a handle that is not open.
FileDevice* DeviceOf(SXFile file);

}  // namespace verdant
