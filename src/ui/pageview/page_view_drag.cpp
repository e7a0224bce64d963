/*
 * Reports a drag in a page view to the host as three phases: begin, any number of moves, then end.
 * All go through one host call and differ in the phase number; the moves alone carry a rectangle.
 */
#include "ui/pageview/page_view_drag.h"

#include <utility>

#include "core/color/color_value_ops.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

// The host's drag phases.
constexpr std::int32_t kDragBegins = 0;
constexpr std::int32_t kDragEnds = 1;
constexpr std::int32_t kDragMoves = 2;

/// The page view's port for one drawing, given back on every way out.
class StPagePort {
 public:
  explicit StPagePort(VXPageView pageView)
      : pageView_(pageView), port_(gHost.verdView->AcquirePagePort(pageView)) {}
  ~StPagePort() {
    if (port_ != nullptr) gHost.verdView->ReleasePagePort(pageView_, port_);
  }
  StPagePort(const StPagePort&) = delete;
  StPagePort& operator=(const StPagePort&) = delete;
  VerdDrawPort get() const { return port_; }

 private:
  VXPageView pageView_;
  VerdDrawPort port_;
};

}  // namespace

void BeginPageViewDrag(VXPageView pageView) {
  gHost.verdView->PageViewDragPhase(pageView, kDragBegins, nullptr);
}

void UpdatePageViewDrag(VXPageView pageView, const DeviceRect& rect) {
  // The host is given the address of this local copy, which lives only until the function returns,
  // so the pointer is good for this call alone.
  const DeviceRect copy = rect;
  gHost.verdView->PageViewDragPhase(pageView, kDragMoves, &copy);
}

void EndPageViewDrag(VXPageView pageView) {
  gHost.verdView->PageViewDragPhase(pageView, kDragEnds, nullptr);
}

}  // namespace vidadi
