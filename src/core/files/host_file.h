#pragma once
// CHostFile: the owner of one open host file. Close it explicitly to hear of
// a failure; a file still open when the holder ends is closed quietly.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class CHostPath;

class CHostFile {
 public:
  CHostFile() = default;
  CHostFile(const CHostFile&) = delete;
  CHostFile& operator=(const CHostFile&) = delete;
  CHostFile(CHostFile&& other) noexcept;
  CHostFile& operator=(CHostFile&& other) noexcept;
  ~CHostFile();

  SXFile file() const { return file_; }
  bool IsOpen() const { return file_ != nullptr; }

  /// Closes a held file, then opens the path with VerdFileMode bits; a host
  /// refusal raises its file code + kFileErrorBase. Answers 1.
  int Open(const CHostPath& path, std::uint16_t mode);
  /// Closes a held file; the holder is empty afterwards in every case.
  void Close();
  std::int64_t GetPos() const;
  /// Moves to a position and answers the file's length; a position beyond
  /// the end raises kFileErrBadPosition + kFileErrorBase (the position stays).
  std::int64_t Seek(std::int64_t position);
  void SetLength(std::int64_t length);
  std::int64_t Length() const;
  std::size_t Read(void* buffer, std::size_t size);
  std::size_t Write(const void* buffer, std::size_t size);
  void Flush();

 private:
  void CloseQuietly() noexcept;

  SXFile file_ = nullptr;
};

/// Makes the destination a copy of the source, both open files: rewinds
/// both, truncates the destination and copies in blocks. False when either
/// holder is empty, a write comes up short or the lengths end up different.
bool CopyHostFile(CHostFile& source, CHostFile& destination);

}  // namespace vidadi
