#pragma once
// The pictures of one document's pages and thumbnails: drawn on demand and
// kept within budgets. A page that changes is drawn again alone, from a
// document of that one page, so the rest of the file is not written out.

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "host/render/page_renderer.h"
#include "host/render/picture_cache.h"

namespace verdant {

class PagePictures {
 public:
  static constexpr std::size_t kPageBudgetBytes = std::size_t{192} << 20;
  static constexpr std::size_t kThumbnailBudgetBytes = std::size_t{32} << 20;

  enum class Kind { kPage, kThumbnail };
  using Ready = std::function<void(int page)>;

  PagePictures();

  /// What changed: the pages, or only comments on them, which the page
  /// pictures leave out (form fields aside) and the thumbnails show.
  enum class Change { kPages, kComments };

  /// The whole document's bytes, of `pages` pages: every page is drawn
  /// from them again (at the start, and when pages came or went).
  void ChangedAll(QByteArray bytes, int pages, Change change = Change::kPages);
  /// One page changed: `pageBytes` is a document of it alone.
  void ChangedPage(int page, QByteArray pageBytes, Change change = Change::kPages);
  /// How many pages are drawn from documents of their own.
  std::size_t separatePages() const { return separate_.size(); }

  /// The picture of exactly that size, or null.
  const QImage* Find(Kind kind, int page, int pixelWidth);
  /// A picture of the page at any size, or null.
  const QImage* FindAny(Kind kind, int page) const;
  /// Whether the page could not be drawn from its current bytes.
  bool failed(int page) const;
  /// What is wanted now, most wanted first; replaces the previous wish.
  void Want(Kind kind, std::vector<RenderJob> jobs);

  void set_onReady(Kind kind, Ready ready);
  const PictureCache& cache(Kind kind) const { return kind == Kind::kPage ? pages_ : thumbnails_; }
  /// How many pictures of a kind have been drawn (for measuring).
  std::uint64_t drawnCount(Kind kind) const { return drawn_[Index(kind)]; }

 private:
  static std::size_t Index(Kind kind) { return kind == Kind::kPage ? 0 : 1; }
  void Deliver(Kind kind, const RenderJob& job, const QImage& picture);
  /// Pictures of `page` (-1: all) drawn before `source` are out of date.
  void Need(int page, std::uint64_t source, Change change);
  bool HasPage(int page) const {
    return page >= 0 && static_cast<std::size_t>(page) < failed_.size();
  }
  PictureCache& cacheOf(Kind kind) { return kind == Kind::kPage ? pages_ : thumbnails_; }

  PictureCache pages_{kPageBudgetBytes};
  PictureCache thumbnails_{kThumbnailBudgetBytes};
  std::uint64_t whole_ = 0;                // the source of the whole document
  std::map<int, std::uint64_t> separate_;  // pages drawn from their own source
  // The source each page's picture of each kind must come from at least.
  std::array<std::vector<std::uint64_t>, 2> needed_;
  std::vector<bool> failed_;
  std::array<Ready, 2> ready_;
  std::array<std::uint64_t, 2> drawn_{};
  PageRenderer renderer_;  // last: stops before the rest goes
};

}  // namespace verdant
