#pragma once
// Page pictures on demand, for the main thread: callers say which pictures
// they want, most wanted first; the renderer draws them one by one on its
// worker and hands each back on the main thread.

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/render/render_job.h"
#include "host/render/render_worker.h"

namespace verdant {

class PageRenderer {
 public:
  /// Who wants pictures, in order of precedence.
  enum class Channel { kPages = 0, kThumbnails = 1 };
  static constexpr std::size_t kChannels = 2;

  using Delivery = std::function<void(const RenderJob& job, const QImage& picture)>;

  PageRenderer();
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  /// The receiver of a channel's pictures (main thread).
  void set_delivery(Channel channel, Delivery delivery);
  /// Bytes that jobs may draw from; answers their source number, higher
  /// than any before.
  std::uint64_t AddSource(QByteArray bytes);
  /// Lets a source go once nothing will draw from it.
  void ForgetSource(std::uint64_t source);
  /// Replaces what a channel wants. Jobs delivered are taken off the list.
  void Want(Channel channel, std::vector<RenderJob> jobs);

 private:
  void Kick();
  void Finished(const RenderJob& job, QImage picture);

  std::uint64_t lastSource_ = 0;
  std::array<std::vector<RenderJob>, kChannels> wanted_;
  std::array<Delivery, kChannels> delivery_;
  std::optional<std::pair<Channel, RenderJob>> inFlight_;
  // Declared before the worker: queued deliveries die with it, after the
  // worker has stopped.
  std::unique_ptr<QObject> mainThread_;
  std::unique_ptr<RenderWorker> worker_;
};

}  // namespace verdant
