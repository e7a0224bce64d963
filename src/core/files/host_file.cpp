/*
 * Wraps a host file handle in a movable owner and copies one open file into another. An object
 * holds at most one handle, with null meaning closed: moving empties the source, and opening or
 * assigning closes what was held before. Explicit calls let host errors through, while the
 * destructor and move assignment close by way of CloseQuietly, which turns an error into a
 * warning.
 */
#include "core/files/host_file.h"

#include <array>
#include <utility>

#include "core/files/host_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {
namespace {

constexpr std::size_t kCopyBlock = 512;

const VerdSupportTable& Support() { return *gHost.support.table; }

}  // namespace

CHostFile::CHostFile(CHostFile&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}

CHostFile& CHostFile::operator=(CHostFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    file_ = std::exchange(other.file_, nullptr);
  }
  return *this;
}

CHostFile::~CHostFile() { CloseQuietly(); }

void CHostFile::CloseQuietly() noexcept {
  // A destructor must not raise; the close is said here.
  if (file_ != nullptr) Guarded(0, WarnOnError("close the file", ""), [&] { return (Close(), 0); });
}

int CHostFile::Open(const CHostPath& path, std::uint16_t mode) {
  // The old file is closed before the new one is tried, so a failed open leaves the object closed.
  Close();
  SXFile opened = nullptr;
  const std::int32_t code = Support().OpenFile(path.fileSys(), path.path(), mode, &opened);
  if (opened == nullptr && code != kFileErrNone) RaiseAnsweredError(FileErrorCode(code));
  file_ = opened;
  return 1;
}

void CHostFile::Close() {
  if (file_ == nullptr) return;
  // The member is cleared before the host call, so a close that raises is not tried again by the
  // destructor.
  Support().CloseFile(std::exchange(file_, nullptr));
}

std::int64_t CHostFile::GetPos() const { return Support().GetFilePos(file_); }

std::int64_t CHostFile::Seek(std::int64_t position) {
  // The position is set before it is checked, and the answer is the file's length, not the new
  // position.
  Support().SetFilePos(file_, position);
  const std::int64_t length = Support().GetFileEOF(file_);
  if (position > length)
    RaiseHostError(FileErrorCode(kFileErrBadPosition), "a position past the end of the file");
  return length;
}

void CHostFile::SetLength(std::int64_t length) { Support().SetFileEOF(file_, length); }
std::int64_t CHostFile::Length() const { return Support().GetFileEOF(file_); }

std::size_t CHostFile::Read(void* buffer, std::size_t size) {
  return Support().ReadFileBytes(file_, buffer, size);
}

std::size_t CHostFile::Write(const void* buffer, std::size_t size) {
  return Support().WriteFileBytes(file_, buffer, size);
}

void CHostFile::Flush() { Support().FlushFile(file_); }

bool CopyHostFile(CHostFile& source, CHostFile& destination) {
  if (!source.IsOpen() || !destination.IsOpen()) return false;
  source.Seek(0);
  destination.Seek(0);
  // Drops the old contents, so a longer destination keeps no tail behind the copy.
  destination.SetLength(0);
  std::array<char, kCopyBlock> block{};
  for (;;) {
    const std::size_t got = source.Read(block.data(), block.size());
    if (destination.Write(block.data(), got) != got) return false;
    // A short block marks the end: 1300 bytes are read as 512, 512 and 276, while 1024 bytes take
    // a third read of 0.
    if (got < block.size()) break;
  }
  // A read that stopped early also looks like the end of the file, so the lengths decide whether
  // the copy is whole.
  return source.Length() == destination.Length();
}

}  // namespace vidadi
