#pragma once
// The thread that draws page pictures with its own copies of the document,
// so the window never waits for a page. One job at a time; the caller
// decides which comes next.

#include <QByteArray>
#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/render/render_job.h"

namespace Poppler {
class Document;
}

namespace verdant {

class RenderWorker {
 public:
  /// `finished` is called on the worker thread with each job and its
  /// picture (null when the page cannot be drawn or its source is gone).
  explicit RenderWorker(std::function<void(const RenderJob&, QImage)> finished);
  /// Stops the thread after the job it is drawing.
  ~RenderWorker();
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  /// Bytes that jobs may name as their source.
  void AddSource(std::uint64_t source, QByteArray bytes);
  /// Lets a source go; jobs naming it draw nothing.
  void ForgetSource(std::uint64_t source);
  /// Draws a job; a job still waiting is replaced.
  void Start(const RenderJob& job);

 private:
  struct Source {
    QByteArray bytes;
    std::unique_ptr<Poppler::Document> document;  // loaded on first use
  };
  void Run();
  void TakeSourceChanges();
  QImage Draw(const RenderJob& job);

  std::function<void(const RenderJob&, QImage)> finished_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<RenderJob> next_;
  std::map<std::uint64_t, QByteArray> added_;
  std::vector<std::uint64_t> forgotten_;
  // Touched by the worker thread alone.
  std::map<std::uint64_t, Source> sources_;
  std::thread thread_;
};

}  // namespace verdant
