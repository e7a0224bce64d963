/*
 * Creates empty files with unique names and hands back their paths, so the file exists before a
 * caller learns its name. TempPath and CreateTempFile check the file system first, settle folder
 * and extension, and leave the creation to CreateExclusiveFile. No file is removed here; that is
 * left to whoever receives the path.
 */
#include "host/runtime/files/temp_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant {
namespace {

constexpr const char* kTempPrefix = "verdant-";
constexpr const char* kUniqueTemplate = "XXXXXX";

}  // namespace

std::string TemporaryFolder() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  struct stat info {};
  // A relative TMPDIR is passed over, since its meaning would change with the working directory.
  if (fromEnvironment != nullptr && *fromEnvironment == '/' &&
      ::stat(fromEnvironment, &info) == 0 && S_ISDIR(info.st_mode))
    return NormalPath(fromEnvironment);
  return "/tmp";
}

std::string CreateExclusiveFile(const std::string& folder, const std::string& extension) {
  // A slash would let the extension lead into another folder.
  if (extension.find('/') != std::string::npos)
    RaiseBadArgument("temporary file extension \"" + extension + "\" holds a \"/\"");
  std::string pattern = folder == "/" ? "/" : folder + "/";
  pattern += kTempPrefix;
  pattern += kUniqueTemplate;
  pattern += extension;
  // mkstemps overwrites the six X characters in place, so it needs a writable, terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps opens with O_CREAT | O_EXCL: the name is ours alone.
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) RaiseErrnoError(errno, "cannot create a temporary file", folder);
  ::close(fd);
  return std::string(name.data());
}

SXPath TempPath(SXFileSys fileSys, SXPath folder) {
  CheckFileSystem(fileSys);
  const std::string where = folder == nullptr ? TemporaryFolder() : PathOf(folder);
  return NewPath(CreateExclusiveFile(where, {}));
}

SXPath CreateTempFile(SXFileSys fileSys, const char* extension) {
  CheckFileSystem(fileSys);
  return NewPath(CreateExclusiveFile(TemporaryFolder(), extension == nullptr ? "" : extension));
}

}  // namespace verdant
