/*
 * Draws pictures on one thread of its own. SetSource and Start each leave their latest value in a
 * single slot under the mutex; Run takes both, loads the document if the bytes changed, draws, and
 * passes the result to finished_ on that same thread.
 */
#include "render_worker.h"

#include <poppler/qt6/poppler-qt6.h>

namespace verdant {

RenderWorker::RenderWorker(std::function<void(const RenderJob&, QImage)> finished)
    : finished_(std::move(finished)), thread_([this] { Run(); }) {}

RenderWorker::~RenderWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RenderWorker::SetSource(QByteArray bytes, std::uint64_t generation) {
  {
    const std::lock_guard lock(mutex_);
    pendingBytes_ = std::move(bytes);
    pendingGeneration_ = generation;
    sourceChanged_ = true;
  }
  wake_.notify_one();
}

void RenderWorker::Start(const RenderJob& job) {
  {
    const std::lock_guard lock(mutex_);
    next_ = job;
  }
  wake_.notify_one();
}

void RenderWorker::Run() {
  for (;;) {
    RenderJob job;
    {
      std::unique_lock lock(mutex_);
      // New bytes wake the thread too, but without a job it sleeps on. Several SetSource calls in
      // a row thus cost one load, of the last bytes.
      wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
      if (stopping_) return;
      job = *next_;
      next_.reset();
      if (sourceChanged_) {
        const QByteArray bytes = std::move(pendingBytes_);
        generation_ = pendingGeneration_;
        sourceChanged_ = false;
        // Loading runs unlocked, so SetSource and Start never wait for it.
        lock.unlock();
        document_ = Poppler::Document::loadFromData(bytes);
        if (document_ != nullptr) {
          document_->setRenderHint(Poppler::Document::Antialiasing);
          document_->setRenderHint(Poppler::Document::TextAntialiasing);
          document_->setRenderHint(Poppler::Document::TextHinting);
        }
      }
    }
    // Names the bytes really loaded, replacing the caller's value; newer ones may already be
    // pending.
    job.generation = generation_;
    finished_(job, Draw(job));
  }
}

QImage RenderWorker::Draw(const RenderJob& job) {
  // After a failed load each job gives a null picture until other bytes load.
  if (document_ == nullptr || document_->isLocked()) return {};
  const std::unique_ptr<Poppler::Page> page = document_->page(job.page);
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
