#pragma once
// Unix-domain stream sockets with deadlines, as the two sides of the
// instance link use them: every wait ends at its deadline, a peer that
// stalls or goes away is an answer, never a hang.

#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <string>

namespace vidadi {

using SocketDeadline = std::chrono::steady_clock::time_point;
SocketDeadline DeadlineIn(double seconds);

/// A descriptor closed when it goes.
class StSocket {
 public:
  explicit StSocket(int fd = -1) : fd_(fd) {}
  ~StSocket();
  StSocket(StSocket&& other) noexcept : fd_(other.release()) {}
  StSocket& operator=(StSocket&& other) noexcept;
  StSocket(const StSocket&) = delete;
  StSocket& operator=(const StSocket&) = delete;
  int get() const { return fd_; }
  int release();

 private:
  int fd_;
};

enum class IoResult { kDone, kTimedOut, kFailed };

/// A non-blocking connection to the socket at `path`; -1 when none listens.
int ConnectToSocket(const std::string& path);
/// Writes every byte before the deadline.
IoResult WriteFully(int fd, const void* data, std::size_t size, SocketDeadline deadline);
/// Reads `size` bytes, or fewer when the peer closes first (`got` says how
/// many); kFailed when the connection broke.
IoResult ReadUpTo(int fd, void* data, std::size_t size, SocketDeadline deadline, std::size_t& got);
/// The user id of the peer process; -1 when the system does not tell.
long PeerUserId(int fd);
/// Whether the path fits a socket address.
bool FitsSocketAddress(const std::string& path);

}  // namespace vidadi
