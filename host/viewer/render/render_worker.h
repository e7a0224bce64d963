#pragma once
// The thread that draws page pictures with its own copy of the document, so
// the window never waits for a page. One job at a time; the caller decides
// which comes next.

#include <QByteArray>
#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "render_job.h"

namespace Poppler {
class Document;
}

namespace verdant {

class RenderWorker {
 public:
  /// `finished` is called on the worker thread with each job and its
  /// picture (null when the page cannot be drawn).
  explicit RenderWorker(std::function<void(const RenderJob&, QImage)> finished);
  /// Stops the thread after the job it is drawing.
  ~RenderWorker();
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  /// The document bytes of a generation; later jobs draw from them.
  void SetSource(QByteArray bytes, std::uint64_t generation);
  /// Draws a job; a job still waiting is replaced.
  void Start(const RenderJob& job);

 private:
  void Run();
  QImage Draw(const RenderJob& job);

  std::function<void(const RenderJob&, QImage)> finished_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<RenderJob> next_;
  QByteArray pendingBytes_;
  std::uint64_t pendingGeneration_ = 0;
  bool sourceChanged_ = false;
  // Touched by the worker thread alone.
  std::unique_ptr<Poppler::Document> document_;
  std::uint64_t generation_ = 0;
  std::thread thread_;
};

}  // namespace verdant
