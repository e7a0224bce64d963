/*
 * Keeps the list of listening sockets and writes framed command messages to them. Send builds one
 * message's bytes and either adds them to the Batch open on the calling thread or hands them to
 * SendBytes, which writes them to the listeners in turn. The mutex guards the list; the current
 * batch is a thread-local pointer, so batches need no lock.
 */
#include "synchronizer/notifier.h"

#include <sys/socket.h>

#include <unistd.h>
#include <chrono>
#include <cstring>

#include "net/runtime/pr_exception.h"
#include "sync/wire/channel_message.h"

namespace korvo {

void Notifier::Add(int fd, pid_t pid) {
  const std::lock_guard<std::mutex> hold(lock_);
  listeners_.push_back({fd, pid});
  added_.notify_all();
}

bool Notifier::WaitForListener(pid_t pid, int timeoutMs) {
  std::unique_lock<std::mutex> hold(lock_);
  // The condition is tested before the first wait, so a process that already listens gets true at
  // once. On a timeout the result is its last test.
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
      // Erasing invalidates the iterator, so the loop must end here.
      return;
    }
}

namespace {

thread_local Notifier::Batch* tBatch = nullptr;

std::string WireBytes(const vidadi::CMessage& message) {
  const vidadi::ChannelMessageHeader header{vidadi::kChannelMagic, vidadi::kChannelVersion,
                                            message.senderPid, message.type, message.payloadLength};
  std::string bytes(sizeof header, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  // Exactly payloadLength bytes follow the header, the same number the header announces.
  bytes.append(message.payload.data(), message.payloadLength);
  return bytes;
}

}  // namespace

Notifier::Batch::Batch(Notifier& notifier) : notifier_(notifier), outer_(tBatch) { tBatch = this; }

Notifier::Batch::~Batch() {
  // Batches nest on one thread: the enclosing one, or null, takes over again before this one's
  // bytes go out.
  tBatch = outer_;
  if (!bytes_.empty()) notifier_.SendBytes(bytes_);
}

void Notifier::Send(const std::string& name, const vidadi::CommandParams& params) {
  const vidadi::CMessage message(vidadi::kMessageCommand, vidadi::BuildCommand(name, params));
  const std::string bytes = WireBytes(message);
  // A batch opened for another Notifier does not hold this one's messages.
  if (tBatch != nullptr && &tBatch->notifier_ == this) {
    tBatch->bytes_ += bytes;
    return;
  }
  SendBytes(bytes);
}

void Notifier::SendBytes(const std::string& bytes) {
  // Holding the lock across the writes keeps the messages of two threads from mixing within a
  // socket, and keeps Forget from erasing an entry during the loop.
  const std::lock_guard<std::mutex> hold(lock_);
  for (const Listener& listener : listeners_) {
    try {
      vidadi::WriteFully(listener.fd, bytes.data(), bytes.size());
    } catch (const vidadi::PRException&) {
      // Its reading thread sees the end and removes it.
      shutdown(listener.fd, SHUT_RDWR);
    }
  }
}

void Notifier::Changed(std::int32_t rid, std::int32_t status,
                       const std::vector<std::int32_t>& dependencies, const std::string& reason) {
  vidadi::CommandParams params{{"id", std::to_string(rid)},
                               {"status", std::to_string(status)},
                               {"dependencies", vidadi::PutIdList(dependencies)}};
  if (!reason.empty()) params["reason"] = reason;
  Send("ResourceChanged", params);
}

void Notifier::Sent(std::int32_t rid, std::int32_t status,
                    const std::vector<std::int32_t>& dependencies, const std::string& reason) {
  vidadi::CommandParams params{{"id", std::to_string(rid)},
                               {"status", std::to_string(status)},
                               {"dependencies", vidadi::PutIdList(dependencies)},
                               {"sent", "1"}};
  if (!reason.empty()) params["reason"] = reason;
  Send("ResourceChanged", params);
}

std::size_t Notifier::Count() {
  const std::lock_guard<std::mutex> hold(lock_);
  return listeners_.size();
}

}  // namespace korvo
