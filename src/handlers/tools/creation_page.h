#pragma once
// The page a creation happens on, fixed by the point where it began: device
// points of the page view to that page's space and back.

#include "core/geometry/double_point.h"
#include "handlers/viewer/pointer_track.h"
#include "ui/pageview/page_view_space.h"
#include "verd_types.h"

namespace vidadi {

class CreationPage {
 public:
  /// The page under the device point, else the view's current page.
  CreationPage(VXPageView pageView, const DoublePoint& device);
  /// The page under a press as the page view found it, else the view's
  /// current page.
  explicit CreationPage(const PagePointer& press);

  VXPageView pageView() const { return pageView_; }
  std::int32_t page() const { return space_.page(); }
  DoublePoint ToPage(const DoublePoint& device) const { return space_.ToPage(device); }
  DoublePoint ToDevice(const DoublePoint& pagePoint) const { return space_.ToDevice(pagePoint); }
  /// Whether the device point lies over this page.
  bool IsOver(const DoublePoint& device) const;
  /// Whether an event's pointer lies over this page.
  bool IsOver(const PagePointer& at) const { return at.page == page(); }
  /// Moves a device point off the page onto the nearest point of its box.
  DoublePoint Clamp(const DoublePoint& device) const;

 private:
  static std::int32_t PageUnder(VXPageView pageView, const DoublePoint& device);

  VXPageView pageView_;
  PageViewSpace space_;
};

}  // namespace vidadi
