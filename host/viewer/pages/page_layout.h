#pragma once
// Continuous pages, one under another with a gap, centred across: where
// each page sits in the scrolled content, in device-independent pixels.

#include <utility>
#include <vector>

#include "host/render/page_geometry.h"

namespace verdant {

struct PageSlot {
  double x = 0, y = 0, width = 0, height = 0;
  double bottom() const { return y + height; }
  double right() const { return x + width; }
};

class PageLayout {
 public:
  /// The space between pages and around them.
  static constexpr double kGap = 12;
  /// Points to pixels at 100 %: the usual 96 pixels to the inch.
  static constexpr double kPixelsPerPointAtActualSize = 96.0 / 72.0;

  void SetPages(std::vector<PageBox> boxes);
  /// Pixels per point of every page.
  void SetScale(double pixelsPerPoint);
  /// The view's width: narrower content is centred in it.
  void SetViewWidth(double width);

  int pageCount() const { return static_cast<int>(boxes_.size()); }
  const PageBox& box(int page) const { return boxes_.at(static_cast<std::size_t>(page)); }
  double scale() const { return scale_; }
  double contentWidth() const;
  double contentHeight() const;
  PageSlot slot(int page) const;

  /// The page under a content height, or the nearest one below it (-1 with
  /// no pages); past the last, the last.
  int PageAtHeight(double y) const;
  /// The first and last page meeting [top, bottom]; {0, -1} when none does.
  std::pair<int, int> PagesBetween(double top, double bottom) const;
  /// Page space to content space.
  Affine PageToContent(int page) const;

  /// The scale at which a page fills the width, or fits whole, in a view.
  double FitWidthScale(int page, double viewWidth) const;
  double FitPageScale(int page, double viewWidth, double viewHeight) const;

 private:
  void Stack();

  std::vector<PageBox> boxes_;
  std::vector<double> tops_;  // content heights of the page tops at scale_
  double scale_ = kPixelsPerPointAtActualSize;
  double viewWidth_ = 0;
  double widest_ = 0;  // in points
};

}  // namespace verdant
