#pragma once
// Open host files: an SXFile handle points at an SXFileRec, which holds the
// system's file descriptor and the path it was opened with (for messages).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/files/file_device.h"

#include "verd_files.h"
#include "verd_types.h"

struct SXFileRec {
  SXFileRec(int descriptor, std::string openedPath, bool canWrite)
      : fd(descriptor), path(std::move(openedPath)), writable(canWrite) {}
  SXFileRec(const SXFileRec&) = delete;
  SXFileRec& operator=(const SXFileRec&) = delete;
  ~SXFileRec();

  int fd;
  std::string path;
  bool writable;
  std::uint32_t flags = 0;      // VerdFileFlag bits, kept for the callers
  SXFileSys fileSys = nullptr;  // what it was opened on; null: the disk
  // A driver's file (file_device.h): fd is then -1.
  std::unique_ptr<verdant::FileDevice> device;
};

namespace verdant {

/// The record of a live file handle; raises kErrBadParameter otherwise.
SXFileRec& FileOf(SXFile file);

/// Opens the file at a POSIX path with VerdFileMode bits. Answers 0 and the
/// handle, or the file code (and no handle). Folders are refused.
std::int32_t OpenFileAt(const std::string& path, std::uint16_t mode, SXFile* outFile);

/// The VerdSupport file operations (see verd_support_table.h).
void CloseFile(SXFile file);
std::int64_t GetFilePos(SXFile file);
void SetFilePos(SXFile file, std::int64_t position);
std::int64_t GetFileEOF(SXFile file);
void SetFileEOF(SXFile file, std::int64_t length);
std::size_t ReadFileBytes(SXFile file, void* buffer, std::size_t size);
std::size_t WriteFileBytes(SXFile file, const void* buffer, std::size_t size);
void FlushFile(SXFile file);
std::uint32_t SetFileFlags(SXFile file, std::uint32_t flags, std::uint32_t mask);

/// Adopts a driver's open file as a host file.
SXFile AdoptDevice(std::unique_ptr<FileDevice> device, std::string description, bool canWrite);

/// The number of open files (for tests of clean-up).
std::size_t OpenFileCount();

}  // namespace verdant
