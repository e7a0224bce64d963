#pragma once
// The shared life of one browse or resolve: a worker thread that queues
// records under a lock, and an idle procedure on the main thread that takes
// them and calls the caller back.
//
// Stopping sets the stop flag, removes the idle procedure and waits for the
// worker to end; only then is anything freed. A stop or release asked for
// from inside the request's own callback is carried out once the callback
// has returned, so the running request is never freed under itself.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "soap/discovery/service_record.h"

namespace vidadi::discovery {

class DiscoveryRequest {
 public:
  DiscoveryRequest();
  virtual ~DiscoveryRequest();  // stops first when it was not stopped
  DiscoveryRequest(const DiscoveryRequest&) = delete;
  DiscoveryRequest& operator=(const DiscoveryRequest&) = delete;

  /// Main thread; a second call does nothing. Deferred inside the callback.
  void Stop();
  /// Stops and deletes the request (later, when called from its callback).
  static void Release(DiscoveryRequest* request);

  /// How long the worker waits for the queue's lock before it drops a record.
  static constexpr std::chrono::milliseconds kQueueWait{60000};
  /// The idle procedure's period, in ticks of 1/60 s.
  static constexpr std::int32_t kIdlePeriodTicks = 20;

 protected:
  /// Registers the idle procedure (main thread).
  void StartIdle();
  /// Runs `body` on the worker thread.
  void StartWorker(std::function<void()> body);
  /// True once Stop was asked for; the worker looks between its slices.
  bool stopping() const { return stop_.load(std::memory_order_acquire); }
  /// Worker thread: appends a record under the lock.
  void Push(ServiceRecord record);
  /// Main thread: the queued records, the queue emptied.
  std::deque<ServiceRecord> TakeAll();
  /// Main thread, from the idle procedure.
  virtual void Idle() = 0;
  /// Stops at once and waits for the worker: for the destructors of
  /// requests, whose worker must end before their members go.
  void StopNow();

 private:
  static void OnIdle(void* self);

  std::timed_mutex lock_;
  std::deque<ServiceRecord> queue_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
  bool idleRegistered_ = false;
  bool stopped_ = false;
  bool inCallback_ = false;
  bool idleFailureSaid_ = false;  // a failing tick is logged once, not at every tick
  bool stopDeferred_ = false;
  bool releaseDeferred_ = false;
};

}  // namespace vidadi::discovery
