#pragma once
// A page of a page view (its current page unless told another) as the point
// constraints see it: device points to page space and back, and the page's
// box.

#include <optional>

#include "core/geometry/double_rect.h"
#include "verd_types.h"

namespace vidadi {

class PageViewSpace {
 public:
  /// The page view's current page. Host errors propagate.
  explicit PageViewSpace(VXPageView pageView);
  PageViewSpace(VXPageView pageView, std::int32_t page) : pageView_(pageView), page_(page) {}

  std::int32_t page() const { return page_; }
  DoublePoint ToPage(const DoublePoint& device) const;
  DoublePoint ToDevice(const DoublePoint& pagePoint) const;
  /// The page's media box, normalized; none when the view shows no page.
  std::optional<DoubleRect> PageBox() const;
  /// The page point moved onto the viewer's grid; as it is without a page.
  DoublePoint SnapToGrid(const DoublePoint& pagePoint) const;

 private:
  VXPageView pageView_;
  std::int32_t page_;
};

}  // namespace vidadi
