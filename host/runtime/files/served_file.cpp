/*
 * Opens, positions, reads, writes and closes the files behind SXFile handles, whose records live
 * in one registry. OpenFileAt adds records that hold a system descriptor and AdoptDevice adds
 * records that hold a driver's device; the operations then find the record through FileOf, so a
 * closed handle raises. Where a device is present the call goes to it, otherwise to the descriptor
 * through POSIX calls. Opening reports a path it cannot open as a code, while the later operations
 * on a descriptor raise.
 */
#include "host/runtime/files/served_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/handle_registry.h"

// Closes the descriptor of a record that is dropped early, as when OpenFileAt refuses a folder.
// Device files have -1 here, and CloseFile sets -1 before it closes the descriptor itself, so none
// is closed twice.
SXFileRec::~SXFileRec() {
  if (fd >= 0) ::close(fd);
}

namespace verdant {
namespace {

HandleRegistry<SXFileRec>& OpenFiles() {
  static HandleRegistry<SXFileRec> files;
  return files;
}

constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the umask

// The create bit counts only together with the write bit; alone it opens an existing file for
// reading. Truncation is not requested, so an existing file keeps its contents. O_CLOEXEC keeps
// the descriptor out of programs started by exec.
int OpenFlags(std::uint16_t mode) {
  int flags = O_CLOEXEC;
  flags |= (mode & kFileModeWrite) != 0 ? O_RDWR : O_RDONLY;
  if ((mode & kFileModeCreate) != 0 && (mode & kFileModeWrite) != 0) flags |= O_CREAT;
  return flags;
}

}  // namespace

// The reference points into the registry's record, so it must not be used after CloseFile on the
// same handle.
SXFileRec& FileOf(SXFile file) {
  if (file == nullptr) RaiseBadArgument("no file given");
  SXFileRec* record = OpenFiles().Find(file);
  if (record == nullptr) RaiseBadArgument("the file handle is not open");
  return *record;
}

std::int32_t OpenFileAt(const std::string& path, std::uint16_t mode, SXFile* outFile) {
  if (outFile == nullptr) RaiseBadArgument("no place for the file opened from " + path);
  *outFile = nullptr;
  if (path.empty()) return kFileErrBadPath;
  const int fd = ::open(path.c_str(), OpenFlags(mode), kNewFilePermissions);
  if (fd < 0) return FileErrorFromErrno(errno);
  auto record = std::make_unique<SXFileRec>(fd, path, (mode & kFileModeWrite) != 0);
  struct stat info {};
  // The record already owns fd, so both early returns below close it. The error code is worked out
  // from errno before the record's destructor can disturb it.
  if (::fstat(fd, &info) != 0) return FileErrorFromErrno(errno);
  // POSIX lets a folder be opened for reading, so open alone does not refuse it.
  if (S_ISDIR(info.st_mode)) return kFileErrIsFolder;
  *outFile = OpenFiles().Adopt(std::move(record));
  return kFileErrNone;
}

SXFile AdoptDevice(std::unique_ptr<FileDevice> device, std::string description, bool canWrite) {
  auto record = std::make_unique<SXFileRec>(-1, std::move(description), canWrite);
  record->device = std::move(device);
  return OpenFiles().Adopt(std::move(record));
}

FileDevice* DeviceOf(SXFile file) { return FileOf(file).device.get(); }

void CloseFile(SXFile file) {
  // Called only for its check: a null or stale handle raises before anything is released.
  FileOf(file);
  // Ownership leaves the registry first, so the handle is dead even when closing fails, and the
  // record is freed on the way out.
  const std::unique_ptr<SXFileRec> record = OpenFiles().Release(file);
  if (record->device) return record->device->Close();
  const int fd = record->fd;
  record->fd = -1;
  // On Linux the descriptor is gone even if close is interrupted, so EINTR counts as closed; a
  // retry could hit a descriptor reused in the meantime.
  if (::close(fd) != 0 && errno != EINTR) RaiseErrnoError(errno, "cannot close", record->path);
}

std::int64_t GetFilePos(SXFile file) {
  const SXFileRec& record = FileOf(file);
  if (record.device) return record.device->Position();
  // A move by 0 from the current position reports it without changing it.
  const off_t position = ::lseek(record.fd, 0, SEEK_CUR);
  if (position < 0) RaiseErrnoError(errno, "cannot tell the position", record.path);
  return position;
}

void SetFilePos(SXFile file, std::int64_t position) {
  const SXFileRec& record = FileOf(file);
  // Tested ahead of the device branch, so a driver never receives a negative position.
  if (position < 0)
    RaiseFileError(kFileErrBadPosition, record.path,
                   "negative position " + std::to_string(position));
  if (record.device) return record.device->SetPosition(position);
  if (::lseek(record.fd, position, SEEK_SET) < 0)
    RaiseErrnoError(errno, "cannot move to " + std::to_string(position), record.path);
}

std::int64_t GetFileEOF(SXFile file) {
  const SXFileRec& record = FileOf(file);
  if (record.device) return record.device->Length();
  struct stat info {};
  if (::fstat(record.fd, &info) != 0) RaiseErrnoError(errno, "cannot tell the length", record.path);
  return info.st_size;
}

void SetFileEOF(SXFile file, std::int64_t length) {
  const SXFileRec& record = FileOf(file);
  if (length < 0)
    RaiseFileError(kFileErrBadPosition, record.path, "negative length " + std::to_string(length));
  if (record.device) return record.device->SetLength(length);
  if (!record.writable) RaiseFileError(kFileErrDenied, record.path, "opened for reading only");
  // Shortening drops the bytes past the new end and lengthening adds zero bytes; the file position
  // stays where it was, even if that is now past the end.
  if (::ftruncate(record.fd, length) != 0)
    RaiseErrnoError(errno, "cannot set the length to " + std::to_string(length), record.path);
}

std::size_t ReadFileBytes(SXFile file, void* buffer, std::size_t size) {
  const SXFileRec& record = FileOf(file);
  if (size == 0) return 0;
  if (buffer == nullptr) RaiseBadArgument("no buffer to read " + record.path + " into");
  if (record.device) return record.device->Read(buffer, size);
  auto* bytes = static_cast<char*>(buffer);
  std::size_t total = 0;
  // One read call may give less than asked before the end, so the loop runs until the buffer is
  // full or read answers 0. A smaller result therefore means the end was reached: with 10 bytes
  // left, a size of 16 returns 10.
  while (total < size) {
    const ssize_t got = ::read(record.fd, bytes + total, size - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseErrnoError(errno, "cannot read", record.path);
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

std::size_t WriteFileBytes(SXFile file, const void* buffer, std::size_t size) {
  const SXFileRec& record = FileOf(file);
  // A device may give meaning to a write of nothing (a request sends).
  if (record.device) {
    if (buffer == nullptr && size != 0) RaiseBadArgument("no bytes to write to " + record.path);
    return record.device->Write(buffer, size);
  }
  if (size == 0) return 0;
  if (buffer == nullptr) RaiseBadArgument("no bytes to write to " + record.path);
  if (!record.writable) RaiseFileError(kFileErrDenied, record.path, "opened for reading only");
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t total = 0;
  // A write call may take only part of the bytes, and the next one continues at the first byte not
  // taken. A normal return from here is therefore the full size.
  while (total < size) {
    const ssize_t put = ::write(record.fd, bytes + total, size - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) RaiseErrnoError(errno, "cannot write", record.path);
    total += static_cast<std::size_t>(put);
  }
  return total;
}

void FlushFile(SXFile file) {
  const SXFileRec& record = FileOf(file);
  if (record.device) return record.device->Flush();
  // fsync answers EINVAL for descriptors that cannot be synchronised, such as pipes, so that is
  // not treated as a failure.
  if (record.writable && ::fsync(record.fd) != 0 && errno != EINVAL)
    RaiseErrnoError(errno, "cannot flush", record.path);
}

std::uint32_t SetFileFlags(SXFile file, std::uint32_t flags, std::uint32_t mask) {
  SXFileRec& record = FileOf(file);
  const std::uint32_t previous = record.flags;
  // Only bits in the mask change: previous 0101 with flags 0010 and mask 0011 becomes 0110. A mask
  // of 0 just reads the flags.
  record.flags = (previous & ~mask) | (flags & mask);
  return previous;
}

// Driver files count too, since they share the registry with disk files.
std::size_t OpenFileCount() { return OpenFiles().size(); }

}  // namespace verdant
