#pragma once
// The pictures of one document's pages and thumbnails: drawn on demand,
// kept within budgets, and dropped page by page when a page changes, so a
// change to one page draws only that page again.

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "page_renderer.h"
#include "picture_cache.h"

namespace verdant {

class PagePictures {
 public:
  static constexpr std::size_t kPageBudgetBytes = std::size_t{192} << 20;
  static constexpr std::size_t kThumbnailBudgetBytes = std::size_t{32} << 20;

  enum class Kind { kPage, kThumbnail };
  using Ready = std::function<void(int page)>;

  PagePictures();

  /// The first bytes of a document of `pages` pages.
  void Start(QByteArray bytes, int pages);
  /// New bytes after a change: the listed pages are drawn again, the other
  /// pictures stay. `pages` is the page count now.
  void Changed(QByteArray bytes, const std::vector<int>& changedPages, int pages);
  /// The same when every page may have changed.
  void ChangedAll(QByteArray bytes, int pages);

  /// The picture of exactly that size, or null.
  const QImage* Find(Kind kind, int page, int pixelWidth);
  /// A picture of the page at any size, or null.
  const QImage* FindAny(Kind kind, int page) const;
  /// Whether the page could not be drawn from the current bytes.
  bool failed(int page) const;
  /// What is wanted now, most wanted first; replaces the previous wish.
  void Want(Kind kind, std::vector<RenderJob> jobs);

  void set_onReady(Kind kind, Ready ready);
  const PictureCache& cache(Kind kind) const { return kind == Kind::kPage ? pages_ : thumbnails_; }
  /// How many pictures of a kind have been drawn (for measuring).
  std::uint64_t drawnCount(Kind kind) const { return drawn_[kind == Kind::kPage ? 0 : 1]; }

 private:
  void Deliver(Kind kind, const RenderJob& job, const QImage& picture);
  PictureCache& cacheOf(Kind kind) { return kind == Kind::kPage ? pages_ : thumbnails_; }

  PictureCache pages_{kPageBudgetBytes};
  PictureCache thumbnails_{kThumbnailBudgetBytes};
  // The generation each page's picture must come from at least.
  std::vector<std::uint64_t> neededGeneration_;
  std::vector<bool> failed_;
  Ready pageReady_;
  Ready thumbnailReady_;
  std::array<std::uint64_t, 2> drawn_{};
  PageRenderer renderer_;  // last: stops before the rest goes
};

}  // namespace verdant
