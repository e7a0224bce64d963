#include "page_pictures.h"

namespace verdant {

namespace {
PageRenderer::Channel ChannelOf(PagePictures::Kind kind) {
  return kind == PagePictures::Kind::kPage ? PageRenderer::Channel::kPages
                                           : PageRenderer::Channel::kThumbnails;
}
}  // namespace

PagePictures::PagePictures() {
  renderer_.set_delivery(
      PageRenderer::Channel::kPages,
      [this](const RenderJob& job, const QImage& picture) { Deliver(Kind::kPage, job, picture); });
  renderer_.set_delivery(PageRenderer::Channel::kThumbnails,
                         [this](const RenderJob& job, const QImage& picture) {
                           Deliver(Kind::kThumbnail, job, picture);
                         });
}

void PagePictures::Start(QByteArray bytes, int pages) { ChangedAll(std::move(bytes), pages); }

void PagePictures::Changed(QByteArray bytes, const std::vector<int>& changedPages, int pages) {
  const std::uint64_t generation = renderer_.SetSource(std::move(bytes));
  neededGeneration_.resize(static_cast<std::size_t>(pages), 0);
  failed_.resize(static_cast<std::size_t>(pages), false);
  for (const int page : changedPages) {
    if (page < 0 || page >= pages) continue;
    neededGeneration_[static_cast<std::size_t>(page)] = generation;
    failed_[static_cast<std::size_t>(page)] = false;
    // The old picture stays on screen until the new one comes.
  }
}

void PagePictures::ChangedAll(QByteArray bytes, int pages) {
  const std::uint64_t generation = renderer_.SetSource(std::move(bytes));
  neededGeneration_.assign(static_cast<std::size_t>(pages), generation);
  failed_.assign(static_cast<std::size_t>(pages), false);
}

const QImage* PagePictures::Find(Kind kind, int page, int pixelWidth) {
  if (page < 0 || static_cast<std::size_t>(page) >= neededGeneration_.size()) return nullptr;
  return cacheOf(kind).Find(page, pixelWidth, neededGeneration_[static_cast<std::size_t>(page)]);
}

const QImage* PagePictures::FindAny(Kind kind, int page) const { return cache(kind).FindAny(page); }

bool PagePictures::failed(int page) const {
  return page >= 0 && static_cast<std::size_t>(page) < failed_.size() &&
         failed_[static_cast<std::size_t>(page)];
}

void PagePictures::Want(Kind kind, std::vector<RenderJob> jobs) {
  renderer_.Want(ChannelOf(kind), std::move(jobs));
}

void PagePictures::set_onReady(Kind kind, Ready ready) {
  (kind == Kind::kPage ? pageReady_ : thumbnailReady_) = std::move(ready);
}

void PagePictures::Deliver(Kind kind, const RenderJob& job, const QImage& picture) {
  if (job.page < 0 || static_cast<std::size_t>(job.page) >= neededGeneration_.size()) return;
  const auto index = static_cast<std::size_t>(job.page);
  if (job.generation < neededGeneration_[index]) {
    // Drawn from bytes older than the page's last change: ask again.
    if (const Ready& ready = kind == Kind::kPage ? pageReady_ : thumbnailReady_) ready(job.page);
    return;
  }
  if (picture.isNull()) {
    failed_[index] = true;
  } else {
    ++drawn_[kind == Kind::kPage ? 0 : 1];
    cacheOf(kind).Put(job.page, job.pixelWidth, picture, job.generation);
  }
  if (const Ready& ready = kind == Kind::kPage ? pageReady_ : thumbnailReady_) ready(job.page);
}

}  // namespace verdant
