#pragma once
// The base of file systems whose open files are local temporary copies
// (WebDAV): the byte-level operations of an open file, on the local file.
// Never made alone; a file system derives from it and makes the records.

#include <cstddef>
#include <cstdint>

#include "platform/filesys/sx_file_sys_impl.h"
#include "verd_types.h"

namespace vidadi {

/// The part of an open file this base works on: the local file (a host
/// file of the default file system, the deriving record's), whether it was
/// changed since it was last stored, and the open mode (VerdFileMode bits).
class TempFileRecord {
 public:
  virtual ~TempFileRecord() = default;

  SXFile local() const { return local_; }
  std::uint16_t mode() const { return mode_; }
  void set_mode(std::uint16_t mode) { mode_ = mode; }
  bool changed() const { return changed_; }
  void set_changed(bool changed) { changed_ = changed; }

 protected:
  explicit TempFileRecord(std::uint16_t mode) : mode_(mode) {}

  SXFile local_ = nullptr;

 private:
  bool changed_ = false;
  std::uint16_t mode_;
};

class CTempFileBasedFileSysImpl : public CSXFileSysImpl {
 public:
  // Typed forms, each in a host exception frame answering its error code.
  std::int32_t Flush(TempFileRecord* file);
  std::int32_t SetPosition(TempFileRecord* file, std::int64_t position);
  std::int32_t GetPosition(TempFileRecord* file, std::int64_t& position);
  /// Sets the length and marks the file changed.
  std::int32_t SetEndOfFile(TempFileRecord* file, std::int64_t length);
  std::int32_t GetEndOfFile(TempFileRecord* file, std::int64_t& length);
  /// Whole items read (needs the read bit) or written (needs the write or
  /// create bit; marks the file changed); a partial item is left unread
  /// or taken back. `error` 0, -1 for the wrong mode, or the host's code.
  std::size_t Read(void* buffer, std::size_t itemSize, std::size_t count, TempFileRecord* file,
                   std::int32_t& error);
  std::size_t Write(const void* buffer, std::size_t itemSize, std::size_t count,
                    TempFileRecord* file, std::int32_t& error);

  // The record's operations on the deriving class's open files.
  std::int32_t Flush(VerdFsFile file) override;
  std::int32_t SetPosition(VerdFsFile file, std::int64_t position) override;
  std::int32_t GetPosition(VerdFsFile file, std::int64_t* position) override;
  std::int32_t SetEndOfFile(VerdFsFile file, std::int64_t length) override;
  std::int32_t GetEndOfFile(VerdFsFile file, std::int64_t* length) override;
  std::int64_t Read(void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                    std::int32_t* error) override;
  std::int64_t Write(const void* buffer, std::size_t itemSize, std::size_t count, VerdFsFile file,
                     std::int32_t* error) override;

 protected:
  CTempFileBasedFileSysImpl() = default;
  /// The record behind an open-file value the deriving class handed out.
  virtual TempFileRecord* RecordOf(VerdFsFile file) = 0;
};

}  // namespace vidadi
