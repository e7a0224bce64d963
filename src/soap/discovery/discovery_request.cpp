#include "soap/discovery/discovery_request.h"

#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi::discovery {

DiscoveryRequest::DiscoveryRequest() = default;

DiscoveryRequest::~DiscoveryRequest() { StopNow(); }

void DiscoveryRequest::StartIdle() {
  gHost.verdView->RegisterIdleProc(&OnIdle, this, kIdlePeriodTicks);
  idleRegistered_ = true;
}

void DiscoveryRequest::StartWorker(std::function<void()> body) {
  worker_ = std::thread(std::move(body));
}

void DiscoveryRequest::Push(ServiceRecord record) {
  std::unique_lock guard(lock_, kQueueWait);
  // Without the lock the queue is not ours to touch: the record is lost,
  // never written beside a reader.
  if (!guard.owns_lock()) return;
  queue_.push_back(std::move(record));
}

std::deque<ServiceRecord> DiscoveryRequest::TakeAll() {
  std::deque<ServiceRecord> taken;
  const std::lock_guard guard(lock_);
  taken.swap(queue_);
  return taken;
}

void DiscoveryRequest::Stop() {
  if (inCallback_) {
    stopDeferred_ = true;
    stop_.store(true, std::memory_order_release);
    return;
  }
  StopNow();
}

void DiscoveryRequest::StopNow() {
  if (stopped_) return;
  stopped_ = true;
  stop_.store(true, std::memory_order_release);
  if (idleRegistered_) {
    // The host's table may be gone at shutdown; then nothing calls us anyway.
    CatchHostError([&] { gHost.verdView->UnregisterIdleProc(&OnIdle, this); });
    idleRegistered_ = false;
  }
  if (worker_.joinable()) worker_.join();
}

void DiscoveryRequest::Release(DiscoveryRequest* request) {
  if (request == nullptr) return;
  if (request->inCallback_) {
    request->Stop();
    request->releaseDeferred_ = true;
    return;
  }
  delete request;
}

void DiscoveryRequest::OnIdle(void* self) {
  auto* request = static_cast<DiscoveryRequest*>(self);
  if (request->stopped_) return;
  request->inCallback_ = true;
  // A failure inside the caller's callback must not end the host's idle loop; the request stays as
  // it was and the next tick tries again. The log hears of the first, not of every tick.
  const std::int32_t code = CatchHostError([&] { request->Idle(); });
  if (code != 0 && !IsCancelError(code) && !std::exchange(request->idleFailureSaid_, true))
    Warn({"follow a search for services", "", ReasonOfHostError(code)});
  request->inCallback_ = false;
  if (request->releaseDeferred_) {
    delete request;
    return;
  }
  if (request->stopDeferred_) request->StopNow();
}

}  // namespace vidadi::discovery
