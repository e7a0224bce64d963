#pragma once
// The page a creation happens on, fixed by the point where it began: device
// points of the page view to that page's space and back.

#include "double_point.h"
#include "verd_types.h"

namespace vidadi {

class CreationPage {
 public:
  /// The page under the device point, else the view's current page.
  CreationPage(VXPageView pageView, const DoublePoint& device);

  VXPageView pageView() const { return pageView_; }
  std::int32_t page() const { return page_; }
  DoublePoint ToPage(const DoublePoint& device) const;
  DoublePoint ToDevice(const DoublePoint& pagePoint) const;
  /// Whether the device point lies over this page.
  bool IsOver(const DoublePoint& device) const;
  /// Moves a device point off the page onto the nearest point of its box.
  DoublePoint Clamp(const DoublePoint& device) const;

 private:
  VXPageView pageView_;
  std::int32_t page_;
};

}  // namespace vidadi
