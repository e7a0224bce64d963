/*
 * Makes the process the single instance through flock, opens its Unix listening sockets and admits
 * only peers with its own uid. TakeInstanceLock must succeed before ListenAt, which unlinks
 * whatever socket file is at the path, even a running instance's.
 */
#include "synchronizer/listener.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/runtime/pr_exception.h"
#include "sync/wire/sync_folder.h"

namespace korvo {

bool TakeInstanceLock() {
  const std::string path = vidadi::SynchronizerLockPath();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // LOCK_NB makes a held lock fail at once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  // The holder's process id, for whoever wants to know which one runs
  // (informative only: the lock itself is what counts).
  const std::string pid = std::to_string(getpid()) + "\n";
  // Truncated only once the lock is held, so a process that loses leaves the holder's id intact.
  if (ftruncate(fd, 0) == 0) (void)!write(fd, pid.data(), pid.size());
  return true;  // the descriptor stays open, and locked, until the process ends
}

int ListenAt(const std::string& path) {
  socklen_t length = 0;
  const sockaddr_un address = vidadi::LocalSocketAddress(path, length);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    throw vidadi::PRException("cannot make a socket: " + std::string(std::strerror(errno)));
  // bind fails on an existing socket file even when nobody listens on it.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 16) != 0) {
    // Copied before close, which may change errno.
    const std::string why = std::strerror(errno);
    close(fd);
    throw vidadi::PRException("cannot listen at " + path + ": " + why);
  }
  return fd;
}

int AcceptSameUser(int listener, pid_t& peerPid) {
  const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: refused a connection from user %u\n",
                 static_cast<unsigned>(peer.uid));
    close(fd);
    return -1;
  }
  peerPid = peer.pid;
  return fd;
}

}  // namespace korvo
