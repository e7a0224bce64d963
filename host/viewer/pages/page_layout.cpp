/*
 * Stacks page boxes in one column and answers where each lies, which pages a vertical span meets
 * and what scale fits a page. SetPages and SetScale both rerun Stack, which stores the page tops;
 * sizes and horizontal positions are worked out on demand in slot(), so a new view width needs no
 * restacking. The searches by height rely on tops_ being in ascending order and matching boxes_
 * one to one.
 */
#include "host/viewer/pages/page_layout.h"

#include <algorithm>

namespace verdant {

namespace {
// Keeps a scale above zero even when a view is narrower than its two gaps: a width of 20 leaves 20
// - 24 = -4 for the page.
constexpr double kSmallestScale = 1e-3;
}  // namespace

void PageLayout::SetPages(std::vector<PageBox> boxes) {
  boxes_ = std::move(boxes);
  widest_ = 0;
  for (const PageBox& box : boxes_) widest_ = std::max(widest_, box.shownWidth());
  Stack();
}

void PageLayout::SetScale(double pixelsPerPoint) {
  scale_ = std::max(pixelsPerPoint, kSmallestScale);
  Stack();
}

void PageLayout::SetViewWidth(double width) { viewWidth_ = width; }

void PageLayout::Stack() {
  tops_.resize(boxes_.size());
  double y = kGap;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    tops_[i] = y;
    // Two pages 100 high at scale 1 get the tops 12 and 124 (12 + 100 + 12).
    y += boxes_[i].shownHeight() * scale_ + kGap;
  }
}

double PageLayout::contentWidth() const {
  return std::max(viewWidth_, widest_ * scale_ + 2 * kGap);
}

double PageLayout::contentHeight() const {
  if (boxes_.empty()) return 0;
  return slot(pageCount() - 1).bottom() + kGap;
}

PageSlot PageLayout::slot(int page) const {
  const PageBox& shown = box(page);
  PageSlot result;
  result.width = shown.shownWidth() * scale_;
  result.height = shown.shownHeight() * scale_;
  result.x = (contentWidth() - result.width) / 2;
  result.y = tops_[static_cast<std::size_t>(page)];
  return result;
}

int PageLayout::PageAtHeight(double y) const {
  if (boxes_.empty()) return -1;
  // The last page whose top is at or above y, unless y is in the gap below it.
  const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
  if (after == tops_.begin()) return 0;
  const int page = static_cast<int>(after - tops_.begin()) - 1;
  if (y > slot(page).bottom() && page + 1 < pageCount()) return page + 1;
  return page;
}

std::pair<int, int> PageLayout::PagesBetween(double top, double bottom) const {
  if (boxes_.empty() || bottom < top) return {0, -1};
  int first = PageAtHeight(top);
  int last = PageAtHeight(bottom);
  // PageAtHeight moves on from a gap to the page below it, which may start after the span ends.
  // With tops 12 and 124, a span from 50 to 115 first gets page 1 as its last, then drops it
  // because 124 > 115.
  if (slot(last).y > bottom) --last;
  // Below the last page PageAtHeight still answers the last one; stepping past it makes first
  // greater than last, an empty range.
  if (slot(first).bottom() < top) ++first;
  return {first, last};
}

Affine PageLayout::PageToContent(int page) const {
  const PageSlot where = slot(page);
  return PageToDevice(box(page), scale_, where.x, where.y);
}

double PageLayout::FitWidthScale(int page, double viewWidth) const {
  if (boxes_.empty()) return scale_;
  return std::max((viewWidth - 2 * kGap) / box(page).shownWidth(), kSmallestScale);
}

double PageLayout::FitPageScale(int page, double viewWidth, double viewHeight) const {
  if (boxes_.empty()) return scale_;
  const double across = (viewWidth - 2 * kGap) / box(page).shownWidth();
  const double down = (viewHeight - 2 * kGap) / box(page).shownHeight();
  return std::max(std::min(across, down), kSmallestScale);
}

}  // namespace verdant
