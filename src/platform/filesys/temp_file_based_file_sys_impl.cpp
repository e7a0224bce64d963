/*
 * Carries out file operations on the local host file of a TempFileRecord. The overloads that take
 * a VerdFsFile find the record with RecordOf and pass the call to the overloads that take the
 * record. Those check the record, do the work inside CatchHostError and answer a host error as a
 * code. Writing bytes or setting the length also marks the record as changed.
 */
#include "platform/filesys/temp_file_based_file_sys_impl.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "verd_files.h"

namespace vidadi {
namespace {

constexpr std::int32_t kWrongMode = -1;

/// Moves the position back over the bytes of a partial item.
void TakeBackPartialItem(SXFile local, std::size_t bytes, std::size_t itemSize) {
  // With 10 bytes moved and items of 4, the partial item is 2 bytes, and stepping back over them
  // puts the next call at the start of the third item. An itemSize of 0 would divide by zero, so
  // Read and Write refuse it beforehand.
  const std::size_t partial = bytes % itemSize;
  if (partial != 0)
    gHost.support->SetFilePos(
        local, gHost.support->GetFilePos(local) - static_cast<std::int64_t>(partial));
}

}  // namespace

std::int32_t CTempFileBasedFileSysImpl::Flush(TempFileRecord* file) {
  if (file == nullptr) return kWrongMode;
  // Flushes the local file only; the record's changed mark stays as it was.
  return CatchHostError([&] { gHost.support->FlushFile(file->local()); });
}

std::int32_t CTempFileBasedFileSysImpl::SetPosition(TempFileRecord* file, std::int64_t position) {
  if (file == nullptr) return kWrongMode;
  return CatchHostError([&] { gHost.support->SetFilePos(file->local(), position); });
}

std::int32_t CTempFileBasedFileSysImpl::GetPosition(TempFileRecord* file, std::int64_t& position) {
  if (file == nullptr) return kWrongMode;
  // Assigned only when the host answers, so on an error the caller's variable keeps its value.
  return CatchHostError([&] { position = gHost.support->GetFilePos(file->local()); });
}

std::int32_t CTempFileBasedFileSysImpl::SetEndOfFile(TempFileRecord* file, std::int64_t length) {
  if (file == nullptr) return kWrongMode;
  return CatchHostError([&] {
    gHost.support->SetFileEOF(file->local(), length);
    // Comes after the host call, so a length the host refused does not mark the record.
    file->set_changed(true);
  });
}

std::int32_t CTempFileBasedFileSysImpl::GetEndOfFile(TempFileRecord* file, std::int64_t& length) {
  if (file == nullptr) return kWrongMode;
  return CatchHostError([&] { length = gHost.support->GetFileEOF(file->local()); });
}

std::size_t CTempFileBasedFileSysImpl::Read(void* buffer, std::size_t itemSize, std::size_t count,
                                            TempFileRecord* file, std::int32_t& error) {
  error = 0;
  // The null test has to come first, as the mode is read from the record.
  if (file == nullptr || (file->mode() & kFileModeRead) == 0 || itemSize == 0) {
    error = kWrongMode;
    return 0;
  }
  std::size_t items = 0;
  error = CatchHostError([&] {
    const std::size_t got = gHost.support->ReadFileBytes(file->local(), buffer, itemSize * count);
    TakeBackPartialItem(file->local(), got, itemSize);
    items = got / itemSize;
  });
  // An error in the read or in the step back answers 0 items, even if bytes have already reached
  // the buffer.
  return error == 0 ? items : 0;
}

std::size_t CTempFileBasedFileSysImpl::Write(const void* buffer, std::size_t itemSize,
                                             std::size_t count, TempFileRecord* file,
                                             std::int32_t& error) {
  error = 0;
  // Either mode bit is enough to write; a file opened for reading alone is refused.
  if (file == nullptr || (file->mode() & (kFileModeWrite | kFileModeCreate)) == 0 ||
      itemSize == 0) {
    error = kWrongMode;
    return 0;
  }
  std::size_t items = 0;
  error = CatchHostError([&] {
    const std::size_t put = gHost.support->WriteFileBytes(file->local(), buffer, itemSize * count);
    // Marked before the step back, because the bytes are in the local file even if that step
    // fails. Writing 3 bytes of a 4-byte item answers 0 items and moves the position back by 3,
    // yet the record counts as changed.
    if (put > 0) file->set_changed(true);
    TakeBackPartialItem(file->local(), put, itemSize);
    items = put / itemSize;
  });
  return error == 0 ? items : 0;
}

std::int32_t CTempFileBasedFileSysImpl::Flush(VerdFsFile file) { return Flush(RecordOf(file)); }

std::int32_t CTempFileBasedFileSysImpl::SetPosition(VerdFsFile file, std::int64_t position) {
  return SetPosition(RecordOf(file), position);
}

std::int32_t CTempFileBasedFileSysImpl::GetPosition(VerdFsFile file, std::int64_t* position) {
  // Starts at 0, so after a failure *position is 0 and the result tells it from a real start of
  // file.
  std::int64_t at = 0;
  const std::int32_t result = GetPosition(RecordOf(file), at);
  if (position != nullptr) *position = at;
  return result;
}

std::int32_t CTempFileBasedFileSysImpl::SetEndOfFile(VerdFsFile file, std::int64_t length) {
  return SetEndOfFile(RecordOf(file), length);
}

std::int32_t CTempFileBasedFileSysImpl::GetEndOfFile(VerdFsFile file, std::int64_t* length) {
  // As with the position, a failure stores 0 as the length, so the result has to be checked.
  std::int64_t end = 0;
  const std::int32_t result = GetEndOfFile(RecordOf(file), end);
  if (length != nullptr) *length = end;
  return result;
}

std::int64_t CTempFileBasedFileSysImpl::Read(void* buffer, std::size_t itemSize, std::size_t count,
                                             VerdFsFile file, std::int32_t* error) {
  // The record's overload needs a reference while the host's pointer may be null, so the code
  // passes through a local.
  std::int32_t code = 0;
  const std::size_t items = Read(buffer, itemSize, count, RecordOf(file), code);
  if (error != nullptr) *error = code;
  return static_cast<std::int64_t>(items);
}

std::int64_t CTempFileBasedFileSysImpl::Write(const void* buffer, std::size_t itemSize,
                                              std::size_t count, VerdFsFile file,
                                              std::int32_t* error) {
  std::int32_t code = 0;
  const std::size_t items = Write(buffer, itemSize, count, RecordOf(file), code);
  if (error != nullptr) *error = code;
  // The count is of whole items, not bytes, and is 0 whenever the code is not 0.
  return static_cast<std::int64_t>(items);
}

}  // namespace vidadi
