#include "synchronizer/client_registry.h"

#include <sys/socket.h>

namespace korvo {

bool ClientRegistry::Enter(int fd) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (closing_) return false;
  clients_.insert(fd);
  return true;
}

void ClientRegistry::Leave(int fd) {
  const std::lock_guard<std::mutex> hold(lock_);
  clients_.erase(fd);
  left_.notify_all();
}

std::size_t ClientRegistry::Count() {
  const std::lock_guard<std::mutex> hold(lock_);
  return clients_.size();
}

bool ClientRegistry::EndAll(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(lock_);
  closing_ = true;
  // A shut-down socket stays open (its number is not reused) until its
  // thread closes it, so no other descriptor is touched here.
  for (const int fd : clients_) shutdown(fd, SHUT_RDWR);
  return left_.wait_for(hold, limit, [this] { return clients_.empty(); });
}

}  // namespace korvo
