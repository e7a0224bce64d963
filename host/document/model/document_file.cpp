#include "host/document/model/document_file.h"

#include <cerrno>

#include "host/document/model/host_file_input.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"

namespace verdant {

DocumentFile::DocumentFile(const std::string& path) : path_(path) {
  const VerdFileError code = OpenFileAt(path, kFileModeRead, &file_);
  const int error = errno;
  if (code == kFileErrNone) return;
  // The system says best why, when its error is the one answered.
  if (FileErrorFromErrno(error) == code) RaiseErrnoError(error, "cannot open", path);
  RaiseFileError(code, path, code == kFileErrIsFolder ? "a folder is no document" : "cannot open");
}

DocumentFile::DocumentFile(SXFile opened, std::string description)
    : file_(opened), path_(std::move(description)) {}

DocumentFile::~DocumentFile() {
  if (file_ == nullptr) return;
  try {
    const StHostFrame frame;
    CloseFile(file_);
  } catch (const HostError&) {
    // Only the failed close of an abandoned, read-only file is lost here.
  }
}

std::shared_ptr<InputSource> DocumentFile::NewInput() const {
  return std::make_shared<HostFileInput>(file_, path_);
}

void DocumentFile::Close() {
  const SXFile closing = file_;
  file_ = nullptr;
  if (closing != nullptr) CloseFile(closing);
}

}  // namespace verdant
