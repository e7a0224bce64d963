/*
 * Draws jobs on its own thread from documents it keeps open. Callers leave the next job and source
 * changes under the mutex; Run wakes, takes them over and draws without the lock, so callers need
 * not wait for Poppler. sources_ is used by the worker thread alone, and each drawing ends there
 * in a call of finished_, with a null picture on failure.
 */
#include "host/render/render_worker.h"

#include <poppler/qt6/poppler-qt6.h>

namespace verdant {

RenderWorker::RenderWorker(std::function<void(const RenderJob&, QImage)> finished)
    : finished_(std::move(finished)), thread_([this] { Run(); }) {}

RenderWorker::~RenderWorker() {
  {
    const std::lock_guard lock(mutex_);
    // Stopping wins over a waiting job, but a drawing already begun runs to its end and is still
    // reported before join returns.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RenderWorker::AddSource(std::uint64_t source, QByteArray bytes) {
  const std::lock_guard lock(mutex_);
  added_[source] = std::move(bytes);
}

void RenderWorker::ForgetSource(std::uint64_t source) {
  const std::lock_guard lock(mutex_);
  // Bytes not yet taken over go at once, so they are never loaded.
  added_.erase(source);
  forgotten_.push_back(source);
}

void RenderWorker::Start(const RenderJob& job) {
  {
    const std::lock_guard lock(mutex_);
    next_ = job;
  }
  wake_.notify_one();
}

void RenderWorker::TakeSourceChanges() {
  // Under the lock: only the lists move here, the documents load later.
  for (const std::uint64_t source : forgotten_) sources_.erase(source);
  forgotten_.clear();
  for (auto& [source, bytes] : added_) sources_[source].bytes = std::move(bytes);
  added_.clear();
}

void RenderWorker::Run() {
  for (;;) {
    RenderJob job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
      if (stopping_) return;
      job = *next_;
      next_.reset();
      // Source changes wait for the next job: a forgotten document stays in memory until then.
      TakeSourceChanges();
    }
    finished_(job, Draw(job));
  }
}

QImage RenderWorker::Draw(const RenderJob& job) {
  const auto found = sources_.find(job.source);
  if (found == sources_.end()) return {};
  Source& source = found->second;
  if (source.document == nullptr) {
    source.document = Poppler::Document::loadFromData(source.bytes);
    if (source.document == nullptr) return {};
    source.document->setRenderHint(Poppler::Document::Antialiasing);
    source.document->setRenderHint(Poppler::Document::TextAntialiasing);
    source.document->setRenderHint(Poppler::Document::TextHinting);
  }
  if (source.document->isLocked()) return {};
  // Set for each job, because jobs with and without annotations may share one open document.
  source.document->setRenderHint(Poppler::Document::HideAnnotations, !job.withAnnotations);
  const std::unique_ptr<Poppler::Page> page = source.document->page(job.pageInSource);
  if (page == nullptr) return {};
  QImage picture = page->renderToImage(job.dpi, job.dpi);
  if (picture.isNull()) return {};
  // Rounding of the page size may differ by a pixel from the layout's.
  if (picture.width() != job.pixelWidth || picture.height() != job.pixelHeight)
    picture = picture.scaled(job.pixelWidth, job.pixelHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
  return picture;
}

}  // namespace verdant
