/*
 * Keeps page and thumbnail pictures in step with a changing document. ChangedAll and ChangedPage
 * register new bytes as a source with the renderer and record, for each kind and page, the oldest
 * source whose pictures still count. Want sends jobs out against the current source, and Deliver
 * stores results that are new enough and tells the view. The comparison relies on later sources
 * having larger numbers.
 */
#include "host/render/page_pictures.h"

#include <algorithm>

namespace verdant {

namespace {
PageRenderer::Channel ChannelOf(PagePictures::Kind kind) {
  return kind == PagePictures::Kind::kPage ? PageRenderer::Channel::kPages
                                           : PageRenderer::Channel::kThumbnails;
}
}  // namespace

// The callbacks hold this object's address, so it must stay in place while the renderer can
// deliver.
PagePictures::PagePictures() {
  for (const Kind kind : {Kind::kPage, Kind::kThumbnail}) {
    renderer_.set_delivery(
        ChannelOf(kind),
        [this, kind](const RenderJob& job, const QImage& picture) { Deliver(kind, job, picture); });
  }
}

void PagePictures::ChangedAll(QByteArray bytes, int pages, Change change) {
  // The new bytes cover every page, so the single-page sources are superseded and released.
  for (const auto& [page, source] : separate_) renderer_.ForgetSource(source);
  separate_.clear();
  if (whole_ != 0) renderer_.ForgetSource(whole_);
  whole_ = renderer_.AddSource(std::move(bytes));
  // The old pictures stay on screen until the new ones come.
  if (change == Change::kPages || static_cast<std::size_t>(pages) != failed_.size()) {
    // With other pages or another page count the old entries no longer match their indexes, so
    // both kinds are reset in full, whatever the change was.
    for (std::vector<std::uint64_t>& needed : needed_)
      needed.assign(static_cast<std::size_t>(pages), whole_);
    failed_.assign(static_cast<std::size_t>(pages), false);
    return;
  }
  Need(-1, whole_, change);
}

void PagePictures::ChangedPage(int page, QByteArray pageBytes, Change change) {
  if (!HasPage(page)) return;
  const std::uint64_t source = renderer_.AddSource(std::move(pageBytes));
  if (const auto old = separate_.find(page); old != separate_.end())
    renderer_.ForgetSource(old->second);
  separate_[page] = source;
  Need(page, source, change);
}

// A negative page means all pages. After a comment change from source 3 to 5, thumbnails need 5
// while page pictures still need only 3, so existing ones stay valid.
void PagePictures::Need(int page, std::uint64_t source, Change change) {
  for (const Kind kind : {Kind::kPage, Kind::kThumbnail}) {
    // A page's own picture leaves the comments out: it stands.
    if (kind == Kind::kPage && change == Change::kComments) continue;
    std::vector<std::uint64_t>& needed = needed_[Index(kind)];
    if (page < 0)
      std::fill(needed.begin(), needed.end(), source);
    else
      needed[static_cast<std::size_t>(page)] = source;
  }
  // Comments do not alter a page's own content, so a page that failed to draw stays marked as
  // failed.
  if (change == Change::kComments) return;
  if (page < 0)
    std::fill(failed_.begin(), failed_.end(), false);
  else
    failed_[static_cast<std::size_t>(page)] = false;
}

const QImage* PagePictures::Find(Kind kind, int page, int pixelWidth) {
  if (!HasPage(page)) return nullptr;
  // Asks for the exact width and passes the oldest source accepted, unlike FindAny, which passes
  // neither and can serve as a stopgap.
  return cacheOf(kind).Find(page, pixelWidth, needed_[Index(kind)][static_cast<std::size_t>(page)]);
}

const QImage* PagePictures::FindAny(Kind kind, int page) const { return cache(kind).FindAny(page); }

bool PagePictures::failed(int page) const {
  return HasPage(page) && failed_[static_cast<std::size_t>(page)];
}

void PagePictures::Want(Kind kind, std::vector<RenderJob> jobs) {
  for (RenderJob& job : jobs) {
    // A page changed on its own is drawn from its own bytes, where it is the only page and so has
    // index 0, while job.page keeps its number in the document.
    const auto own = separate_.find(job.page);
    job.source = own == separate_.end() ? whole_ : own->second;
    job.pageInSource = own == separate_.end() ? job.page : 0;
  }
  renderer_.Want(ChannelOf(kind), std::move(jobs));
}

void PagePictures::set_onReady(Kind kind, Ready ready) { ready_[Index(kind)] = std::move(ready); }

void PagePictures::Deliver(Kind kind, const RenderJob& job, const QImage& picture) {
  // The document may have lost pages while the job was running.
  if (!HasPage(job.page)) return;
  const auto index = static_cast<std::size_t>(job.page);
  // Drawn from bytes older than the page's last change: the view asks again.
  if (job.source >= needed_[Index(kind)][index]) {
    if (picture.isNull()) {
      // One flag per page serves both kinds, so a failed thumbnail marks the page as well.
      failed_[index] = true;
    } else {
      ++drawn_[Index(kind)];
      cacheOf(kind).Put(job.page, job.pixelWidth, picture, job.source);
    }
  }
  // Called for outdated and failed results too; a view that is waiting would otherwise not learn
  // that it has to ask again.
  if (const Ready& ready = ready_[Index(kind)]) ready(job.page);
}

}  // namespace verdant
