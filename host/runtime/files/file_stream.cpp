/*
 * Carries a stream's reads, writes and seeks over to an open host file, at the file's own
 * position. The stream keeps no position or buffer of its own, so two streams on one file move
 * each other, and closing a stream leaves the file open.
 */
#include "host/runtime/files/file_stream.h"

#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"

namespace verdant {

std::size_t FileStream::Read(void* buffer, std::size_t size) {
  // The base version raises and does not return, so the file is not touched.
  if (forWriting_) SXStreamRec::Read(buffer, size);
  return ReadFileBytes(file_, buffer, size);
}

void FileStream::Write(const void* buffer, std::size_t size) {
  if (!forWriting_) SXStreamRec::Write(buffer, size);
  WriteFileBytes(file_, buffer, size);
}

void FileStream::Seek(std::int64_t position) { SetFilePos(file_, position); }
std::int64_t FileStream::Position() const { return GetFilePos(file_); }
std::int64_t FileStream::Length() const { return GetFileEOF(file_); }

std::string FileStream::Describe() const {
  const char* kind = forWriting_ ? "write stream of file " : "read stream of file ";
  return kind + path_;
}

SXStream FileReadStream(SXFile file) {
  return AdoptStream(std::make_unique<FileStream>(file, FileOf(file).path, false));
}

SXStream FileWriteStream(SXFile file) {
  const SXFileRec& record = FileOf(file);
  // Checked here so the refusal comes before the first write.
  if (!record.writable)
    RaiseFileError(kFileErrDenied, record.path, "no write stream: opened for reading only");
  return AdoptStream(std::make_unique<FileStream>(file, record.path, true));
}

}  // namespace verdant
