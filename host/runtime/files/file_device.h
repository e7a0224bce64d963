#pragma once
// File systems other than the POSIX one. A driver makes the records behind
// its paths and opens them as devices: host files whose bytes come from and
// go to the driver instead of a descriptor. Only MakePath, CopyPath,
// ReleasePath, OpenFile and the byte calls of an open file reach a driver;
// the other path and file operations refuse its handles.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "verd_types.h"

namespace verdant {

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
};

/// What a driver keeps for one path (immutable once made).
class DevicePath : public std::enable_shared_from_this<DevicePath> {
 public:
  virtual ~DevicePath() = default;
  /// How messages name the path.
  virtual std::string Describe() const = 0;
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
