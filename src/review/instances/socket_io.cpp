/*
 * Moves bytes over Unix-domain stream sockets without blocking longer than the caller allows.
 * Callers turn a time-out into one absolute deadline and pass it to the read and write loops,
 * which try the transfer first and wait in poll only when the socket is not ready. Because the
 * deadline is a fixed point in time, retries and partial transfers don't extend it.
 */
#include "review/instances/socket_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vidadi {

namespace {

// Clamped at 0 because poll takes a negative time-out as "wait forever". With 0, poll still checks
// once, so a socket that is ready at the deadline counts as ready.
int MillisecondsLeft(SocketDeadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

/// Waits until the descriptor is ready for `events`.
IoResult WaitFor(int fd, short events, SocketDeadline deadline) {
  for (;;) {
    pollfd wait{fd, events, 0};
    const int ready = poll(&wait, 1, MillisecondsLeft(deadline));
    // Also reached for POLLERR or POLLHUP: the caller's next send or recv then reports what
    // happened.
    if (ready > 0) return IoResult::kDone;
    if (ready == 0) return IoResult::kTimedOut;
    // After a signal the loop polls again with the time left recomputed, not with the full
    // time-out.
    if (errno != EINTR) return IoResult::kFailed;
  }
}

}  // namespace

SocketDeadline DeadlineIn(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
             std::chrono::duration<double>(seconds));
}

StSocket::~StSocket() {
  if (fd_ >= 0) close(fd_);
}

StSocket& StSocket::operator=(StSocket&& other) noexcept {
  // Without this check, self-assignment would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int StSocket::release() { return std::exchange(fd_, -1); }

bool FitsSocketAddress(const std::string& path) {
  // Strictly less, which leaves one byte for the terminating NUL that ConnectToSocket copies
  // along.
  return !path.empty() && path.size() < sizeof(sockaddr_un{}.sun_path);
}

int ConnectToSocket(const std::string& path) {
  if (!FitsSocketAddress(path)) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  StSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0) return -1;
  if (connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    return -1;  // nobody listens (a Unix socket never answers EINPROGRESS)
  // Gives the descriptor to the caller; the early returns above leave it to the destructor to
  // close.
  return socket.release();
}

IoResult WriteFully(int fd, const void* data, std::size_t size, SocketDeadline deadline) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that could end the
    // process.
    const ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const IoResult waited = WaitFor(fd, POLLOUT, deadline); waited != IoResult::kDone)
        return waited;
      continue;
    }
    return IoResult::kFailed;
  }
  return IoResult::kDone;
}

IoResult ReadUpTo(int fd, void* data, std::size_t size, SocketDeadline deadline, std::size_t& got) {
  char* bytes = static_cast<char*>(data);
  // Counts up as data arrives, so it's also right after a time-out or failure. On kDone, got <
  // size means the peer closed early.
  got = 0;
  while (got < size) {
    const ssize_t read = recv(fd, bytes + got, size - got, MSG_DONTWAIT);
    if (read > 0) {
      got += static_cast<std::size_t>(read);
      continue;
    }
    if (read == 0) return IoResult::kDone;  // the peer closed
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (const IoResult waited = WaitFor(fd, POLLIN, deadline); waited != IoResult::kDone)
        return waited;
      continue;
    }
    return IoResult::kFailed;
  }
  return IoResult::kDone;
}

long PeerUserId(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
  return static_cast<long>(credentials.uid);
}

}  // namespace vidadi
