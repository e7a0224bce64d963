/*
 * Keeps one annotation's handles, outline and quads in page space and answers hit tests in device
 * pixels. Points are converted through the view at the time of the test, so zooming or scrolling
 * needs no update here. The page number is also looked up anew, and a closed document makes the
 * tests miss instead of raising.
 */
#include "host/comments/handles/handle_group.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "host/document/model/model_ops.h"
#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

/// Distance from p to the segment a-b.
double DistanceToSegment(std::array<double, 2> p, std::array<double, 2> a,
                         std::array<double, 2> b) {
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  const double length2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point on the segment. For a=(0,0), b=(10,0), p=(13,4), t is 1.3,
  // clamped to 1, and the distance is 5. Equal ends give t=0, the distance to that point.
  double t = length2 == 0 ? 0 : ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

}  // namespace

HandleGroup::HandleGroup(PDPage page) : page_(page), doc_(pdmodel::DocOfPage(page)) {
  pdmodel::AddPageRef(page_);
}

HandleGroup::~HandleGroup() {
  // An exception leaving a destructor would end the program, so a refused release is caught here.
  try {
    const StHostFrame frame;
    pdmodel::ReleasePage(page_);
  } catch (const HostError&) {  // a release refused at the end changes nothing
  }
}

int HandleGroup::pageNumber() const {
  try {
    const StHostFrame frame;
    return pdmodel::PageNumberOfPage(page_);
  } catch (const HostError&) {  // the document closed
    return -1;
  }
}

// Ids start at 1, leaving 0 free to mean "no hit". A new handle is disabled, so it is neither
// drawn nor hit until Enable is called.
std::int32_t HandleGroup::AddHandle(std::int32_t part, double x, double y) {
  handles_.push_back({.id = nextId_++, .part = part, .x = x, .y = y, .enabled = false});
  return handles_.back().id;
}

bool HandleGroup::Enable(std::int32_t id, bool enable) {
  const auto found = std::ranges::find(handles_, id, &GroupHandle::id);
  if (found == handles_.end()) return false;
  found->enabled = enable;
  return true;
}

std::int32_t HandleGroup::HitHandle(const PageViewPort& view, double x, double y) const {
  const int page = pageNumber();
  if (page < 0 || page >= view.pageCount()) return 0;
  for (const GroupHandle& handle : handles_ | std::views::reverse) {
    if (!handle.enabled) continue;
    const auto at = view.PageToDevicePoint(page, handle.x, handle.y);
    // Edges count as inside: a handle at x=100 is hit from 96 to 104.
    if (std::abs(at[0] - x) <= kHandleHalfSide && std::abs(at[1] - y) <= kHandleHalfSide)
      return handle.id;
  }
  return 0;
}

bool HandleGroup::HitOutline(const PageViewPort& view, double x, double y, double tolerance) const {
  const int page = pageNumber();
  if (page < 0 || page >= view.pageCount() || outline_.empty()) return false;
  std::vector<std::array<double, 2>> device;
  device.reserve(outline_.size());
  for (const auto& point : outline_)
    device.push_back(view.PageToDevicePoint(page, point[0], point[1]));
  for (std::size_t i = 0; i < device.size(); ++i) {
    // The modulo joins the last point back to the first, closing the outline as it is drawn.
    const auto& next = device[(i + 1) % device.size()];
    if (DistanceToSegment({x, y}, device[i], next) <= tolerance) return true;
  }
  return false;
}

}  // namespace verdant
