/*
 * Matches requests for page pictures with the bytes to draw them from and caches the results by
 * kind. ChangedAll and ChangedPage hand bytes to the renderer and note in needed_ the source each
 * page now requires. Want stamps that source on the jobs, and Deliver checks it when a picture
 * arrives. The check relies on later sources having greater numbers.
 */
#include "page_pictures.h"

namespace verdant {

namespace {
PageRenderer::Channel ChannelOf(PagePictures::Kind kind) {
  return kind == PagePictures::Kind::kPage ? PageRenderer::Channel::kPages
                                           : PageRenderer::Channel::kThumbnails;
}
}  // namespace

PagePictures::PagePictures() {
  for (const Kind kind : {Kind::kPage, Kind::kThumbnail}) {
    renderer_.set_delivery(
        ChannelOf(kind),
        [this, kind](const RenderJob& job, const QImage& picture) { Deliver(kind, job, picture); });
  }
}

void PagePictures::ChangedAll(QByteArray bytes, int pages) {
  for (const auto& [page, source] : separate_) renderer_.ForgetSource(source);
  separate_.clear();
  // 0 stands for no whole document added yet.
  if (whole_ != 0) renderer_.ForgetSource(whole_);
  whole_ = renderer_.AddSource(std::move(bytes));
  // The old pictures stay on screen until the new ones come.
  needed_.assign(static_cast<std::size_t>(pages), whole_);
  // A failure belongs to the bytes it came from, so new bytes clear it.
  failed_.assign(static_cast<std::size_t>(pages), false);
}

void PagePictures::ChangedPage(int page, QByteArray pageBytes) {
  // The page count comes from ChangedAll, so until that has run every page is out of range here.
  if (page < 0 || static_cast<std::size_t>(page) >= needed_.size()) return;
  const std::uint64_t source = renderer_.AddSource(std::move(pageBytes));
  if (const auto old = separate_.find(page); old != separate_.end())
    renderer_.ForgetSource(old->second);
  separate_[page] = source;
  needed_[static_cast<std::size_t>(page)] = source;
  failed_[static_cast<std::size_t>(page)] = false;
}

const QImage* PagePictures::Find(Kind kind, int page, int pixelWidth) {
  if (page < 0 || static_cast<std::size_t>(page) >= needed_.size()) return nullptr;
  return cacheOf(kind).Find(page, pixelWidth, needed_[static_cast<std::size_t>(page)]);
}

// Asks for no width or source, so the view has something to show while the right picture is being
// drawn.
const QImage* PagePictures::FindAny(Kind kind, int page) const { return cache(kind).FindAny(page); }

bool PagePictures::failed(int page) const {
  return page >= 0 && static_cast<std::size_t>(page) < failed_.size() &&
         failed_[static_cast<std::size_t>(page)];
}

void PagePictures::Want(Kind kind, std::vector<RenderJob> jobs) {
  for (RenderJob& job : jobs) {
    const auto own = separate_.find(job.page);
    job.source = own == separate_.end() ? whole_ : own->second;
    // A page's separate bytes hold it as their first page. Page 7 is drawn from page 0 of its own
    // source, or from page 7 of the whole document.
    job.pageInSource = own == separate_.end() ? job.page : 0;
  }
  renderer_.Want(ChannelOf(kind), std::move(jobs));
}

void PagePictures::set_onReady(Kind kind, Ready ready) { ready_[Index(kind)] = std::move(ready); }

void PagePictures::Deliver(Kind kind, const RenderJob& job, const QImage& picture) {
  // The document may have lost pages while the job was under way.
  if (job.page < 0 || static_cast<std::size_t>(job.page) >= needed_.size()) return;
  const auto index = static_cast<std::size_t>(job.page);
  // Drawn from bytes older than the page's last change: the view asks again.
  if (job.source >= needed_[index]) {
    // If a page changed to source 5 while a job from source 3 was being drawn, 3 < 5 skips this
    // block: the late picture is not cached, and a late failure does not mark the new bytes as
    // failed.
    if (picture.isNull()) {
      failed_[index] = true;
    } else {
      ++drawn_[Index(kind)];
      cacheOf(kind).Put(job.page, job.pixelWidth, picture, job.source);
    }
  }
  // Called for stale and failed pictures too; without it the view would not learn that its request
  // is over.
  if (const Ready& ready = ready_[Index(kind)]) ready(job.page);
}

}  // namespace verdant
