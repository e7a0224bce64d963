/*
 * Works out where the synchronizer's files and sockets live, all under one per-user data folder
 * read from the environment at each call. Only the content path touches the disk, making its
 * folder first.
 */
#include "sync/wire/sync_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "net/runtime/deferred_init.h"
#include "net/runtime/pr_exception.h"

namespace vidadi {

std::string SynchronizerDataFolder() {
  std::string base;
  // A relative XDG_DATA_HOME is passed over in favour of HOME: /home/u gives
  // /home/u/.local/share/verdant/Synchronizer/. The closing slash is needed, as the other paths
  // are appended directly.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    return "/";
  }
  return base + "/verdant/Synchronizer/";
}

std::string CommandSocketPath() { return SynchronizerDataFolder() + "Commands"; }
std::string NotificationSocketPath() { return SynchronizerDataFolder() + "Notification"; }
std::string SynchronizerDatabasePath() {
  return SynchronizerDataFolder() + "metadata/Synchronizer80";
}
std::string ResourcesFolder() { return SynchronizerDataFolder() + "resources"; }
std::string SynchronizerLockPath() { return SynchronizerDataFolder() + "lock"; }

std::string ResourceContentPath(std::uint32_t rid) {
  const std::string folder = ResourcesFolder();
  try {
    MakeDirectories(folder + "/");
  } catch (const PRException&) {
    throw PRException("cannot open or make " + folder);
  }
  return folder + "/resource-" + std::to_string(rid);
}

sockaddr_un LocalSocketAddress(const std::string& path, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path of exactly the array's size is refused too, for the ending zero must fit. The length
  // counts that zero: a 20-byte path gives the offset of sun_path plus 21.
  if (path.empty() || path.size() >= sizeof address.sun_path)
    throw CMessageException("socket path " + path + " is longer than a local address holds (" +
                            std::to_string(sizeof address.sun_path - 1) + " bytes)");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return address;
}

}  // namespace vidadi
