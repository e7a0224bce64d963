/*
 * Makes sure a directory of mode 0700 owned by the current user stands at the chosen path and
 * returns that path; each failure fills `why` and returns an empty string.
 */
#include "review/instances/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vidadi {

std::string PrivateRuntimeFolder(std::string& why) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime != nullptr && *runtime == '/'
                                 ? std::string(runtime) + "/verdant"
                                 : "/tmp/verdant-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = "cannot make the folder " + folder + ": " + std::strerror(errno);
    return {};
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link at this path is refused even when it leads to
  // a folder.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    why = folder + " is not a folder of this user";
    return {};
  }
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    why = "cannot make " + folder + " private: " + std::strerror(errno);
    return {};
  }
  return folder;
}

}  // namespace vidadi
