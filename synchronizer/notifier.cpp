#include "notifier.h"

#include <sys/socket.h>

#include <unistd.h>
#include <chrono>

#include "channel_message.h"
#include "pr_exception.h"

namespace korvo {

void Notifier::Add(int fd, pid_t pid) {
  const std::lock_guard<std::mutex> hold(lock_);
  listeners_.push_back({fd, pid});
  added_.notify_all();
}

bool Notifier::WaitForListener(pid_t pid, int timeoutMs) {
  std::unique_lock<std::mutex> hold(lock_);
  return added_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    for (const Listener& listener : listeners_)
      if (listener.pid == pid) return true;
    return false;
  });
}

void Notifier::Forget(int fd) {
  const std::lock_guard<std::mutex> hold(lock_);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->fd == fd) {
      listeners_.erase(it);
      return;
    }
}

void Notifier::Send(const std::string& name, const vidadi::CommandParams& params) {
  const vidadi::CMessage message(vidadi::kMessageCommand, vidadi::BuildCommand(name, params));
  const std::lock_guard<std::mutex> hold(lock_);
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    try {
      vidadi::SendMessage(it->fd, message);
      ++it;
    } catch (const vidadi::PRException&) {
      // Its reading thread sees the end and removes it.
      shutdown(it->fd, SHUT_RDWR);
      ++it;
    }
  }
}

void Notifier::Changed(std::int32_t rid, std::int32_t status,
                       const std::vector<std::int32_t>& dependencies) {
  Send("ResourceChanged", {{"id", std::to_string(rid)},
                           {"status", std::to_string(status)},
                           {"dependencies", vidadi::PutIdList(dependencies)}});
}

std::size_t Notifier::Count() {
  const std::lock_guard<std::mutex> hold(lock_);
  return listeners_.size();
}

}  // namespace korvo
