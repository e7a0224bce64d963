#pragma once
// The notification channel of the resource manager with its listening
// thread: the thread only queues what arrives; the main thread takes the
// queue in the manager's idle procedure.

#include <deque>
#include <mutex>

#include "net/runtime/pr_thread.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

class CResourceManager::CNotifications : public CNotificationChannel, public CPRThread {
 public:
  explicit CNotifications(ChannelInterruptRegistry& registry) : CNotificationChannel(registry) {}
  ~CNotifications() override { Stop(); }

  /// Wakes the listening thread and waits for it to end (main thread).
  void Stop() {
    Interrupt();
    if (Started()) Join();
  }
  /// Messages taken but not handled go back to the front of the queue.
  void PutBack(std::deque<CMessage> messages) {
    const std::lock_guard<std::mutex> hold(lock_);
    messages.insert(messages.end(), queue_.begin(), queue_.end());
    queue_.swap(messages);
  }
  /// The messages received since the last call, oldest first.
  std::deque<CMessage> Take() {
    const std::lock_guard<std::mutex> hold(lock_);
    std::deque<CMessage> taken;
    taken.swap(queue_);
    return taken;
  }

 private:
  void Run() override { Listen(); }
  void Dispatch(const CMessage& message) override {
    const std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back(message);
  }

  std::mutex lock_;
  std::deque<CMessage> queue_;
};

}  // namespace vidadi
