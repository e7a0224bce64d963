#include "host/runtime/files/file_errors.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_device.h"

namespace verdant {

VerdFileError FileErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return kFileErrNone;
    case ENOENT:
    case ENOTDIR:
      return kFileErrNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kFileErrDenied;
    case EEXIST:
      return kFileErrExists;
    case EISDIR:
      return kFileErrIsFolder;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kFileErrNoSpace;
    case ENAMETOOLONG:
    case EINVAL:
      return kFileErrBadPath;
    case ENOTEMPTY:
      return kFileErrNotEmpty;
    case EMFILE:
    case ENFILE:
      return kFileErrBusy;
    default:
      return kFileErrIO;
  }
}

void RaiseFileError(VerdFileError code, std::string_view path, std::string_view why) {
  std::string detail(path);
  detail += ": ";
  detail += why;
  RaiseError(FileErrorCode(code), detail);
}

void RaiseErrnoError(int error, std::string_view doing, std::string_view path) {
  std::string why(doing);
  why += ": ";
  why += std::strerror(error);
  RaiseFileError(FileErrorFromErrno(error), path, why);
}

void RaiseNotOffered(const std::string& fileSystem, const char* what) {
  RaiseBadArgument(fileSystem + " does not offer " + what);
}

void RaiseBadArgument(std::string_view detail) {
  RaiseError(kErrBadParameter, std::string(detail));
}

}  // namespace verdant
