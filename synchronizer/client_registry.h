#pragma once
// The connected clients of both channels, each served by a thread of its
// own: counted for the idle quit, and ended together when the program goes.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace korvo {

class ClientRegistry {
 public:
  /// Registers the socket of a client for as long as its thread serves it.
  /// Answers false (and registers nothing) once the program is leaving.
  bool Enter(int fd);
  /// The thread serving `fd` is done with it (the caller closes it after).
  void Leave(int fd);
  std::size_t Count();
  /// Leaving: every client's socket is shut down, so that each serving
  /// thread's read ends; then waits up to `limit` for the threads to go.
  /// Answers whether they all went.
  bool EndAll(std::chrono::milliseconds limit);

 private:
  std::mutex lock_;
  std::condition_variable left_;
  std::set<int> clients_;
  bool closing_ = false;
};

/// Holds a client's place in the registry for the life of its thread.
class ClientSeat {
 public:
  ClientSeat(ClientRegistry& registry, int fd) : registry_(registry), fd_(fd) {
    entered_ = registry_.Enter(fd_);
  }
  ~ClientSeat() {
    if (entered_) registry_.Leave(fd_);
  }
  ClientSeat(const ClientSeat&) = delete;
  ClientSeat& operator=(const ClientSeat&) = delete;
  bool entered() const { return entered_; }

 private:
  ClientRegistry& registry_;
  int fd_;
  bool entered_ = false;
};

}  // namespace korvo
