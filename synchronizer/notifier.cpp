#include "notifier.h"

#include <sys/socket.h>
#include <unistd.h>

#include "channel_message.h"
#include "pr_exception.h"

namespace korvo {

void Notifier::Add(int fd) {
  const std::lock_guard<std::mutex> hold(lock_);
  listeners_.push_back(fd);
}

void Notifier::Remove(int fd) {
  const std::lock_guard<std::mutex> hold(lock_);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (*it == fd) {
      close(fd);
      listeners_.erase(it);
      return;
    }
}

void Notifier::Send(const std::string& name, const vidadi::CommandParams& params) {
  const vidadi::CMessage message(vidadi::kMessageCommand, vidadi::BuildCommand(name, params));
  const std::lock_guard<std::mutex> hold(lock_);
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    try {
      vidadi::SendMessage(*it, message);
      ++it;
    } catch (const vidadi::PRException&) {
      // Its reading thread sees the end and removes it.
      shutdown(*it, SHUT_RDWR);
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

void Notifier::CloseAll() {
  const std::lock_guard<std::mutex> hold(lock_);
  for (const int fd : listeners_) shutdown(fd, SHUT_RDWR);
}

}  // namespace korvo
