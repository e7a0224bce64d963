/*
 * Keeps a list of wanted jobs per channel and has at most one on the worker. Want stores a list
 * and Kick starts the first job if nothing is in flight; the worker's result is posted to the main
 * thread, where Finished delivers it and kicks again. The lists and inFlight_ are used on the main
 * thread, so they need no lock.
 */
#include "host/render/page_renderer.h"

#include <QMetaObject>

namespace verdant {

PageRenderer::PageRenderer()
    : mainThread_(std::make_unique<QObject>()),
      worker_(std::make_unique<RenderWorker>([this](const RenderJob& job, QImage picture) {
        // On the worker thread: hand over to the main thread.
        QMetaObject::invokeMethod(
            mainThread_.get(),
            [this, job, picture = std::move(picture)]() mutable {
              Finished(job, std::move(picture));
            },
            Qt::QueuedConnection);
      })) {}

PageRenderer::~PageRenderer() {
  worker_.reset();  // joins; then the pending deliveries go with mainThread_
}

void PageRenderer::set_delivery(Channel channel, Delivery delivery) {
  delivery_[static_cast<std::size_t>(channel)] = std::move(delivery);
}

std::uint64_t PageRenderer::AddSource(QByteArray bytes) {
  worker_->AddSource(++lastSource_, std::move(bytes));
  return lastSource_;
}

void PageRenderer::ForgetSource(std::uint64_t source) { worker_->ForgetSource(source); }

void PageRenderer::Want(Channel channel, std::vector<RenderJob> jobs) {
  // The one being drawn is not asked for twice.
  if (inFlight_ && inFlight_->first == channel)
    std::erase_if(jobs, [this](const RenderJob& job) { return job.sameSize(inFlight_->second); });
  wanted_[static_cast<std::size_t>(channel)] = std::move(jobs);
  Kick();
}

void PageRenderer::Kick() {
  if (inFlight_) return;
  // Channels are tried in enum order, so a thumbnail starts only when no page picture is waiting.
  for (std::size_t channel = 0; channel < kChannels; ++channel) {
    std::vector<RenderJob>& jobs = wanted_[channel];
    if (jobs.empty()) continue;
    RenderJob job = jobs.front();
    jobs.erase(jobs.begin());
    inFlight_.emplace(static_cast<Channel>(channel), job);
    worker_->Start(job);
    return;
  }
}

void PageRenderer::Finished(const RenderJob& job, QImage picture) {
  const Channel channel = inFlight_ ? inFlight_->first : Channel::kPages;
  // Cleared before delivering, because the receiver may call Want, which must be able to start a
  // job; the Kick below then finds it in flight and returns.
  inFlight_.reset();
  if (const Delivery& deliver = delivery_[static_cast<std::size_t>(channel)]) deliver(job, picture);
  Kick();
}

}  // namespace verdant
