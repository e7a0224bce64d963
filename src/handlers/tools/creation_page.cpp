/*
 * Fixes the page of a creation from its first point and converts or limits later points against
 * that same page, even when the pointer moves over another.
 */
#include "handlers/tools/creation_page.h"

#include "core/geometry/double_rect.h"
#include "core/host/host_tables.h"

namespace vidadi {

std::int32_t CreationPage::PageUnder(VXPageView pageView, const DoublePoint& device) {
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, device.x, device.y);
  // A negative page means that none lies under the point.
  return page >= 0 ? page : gHost.verdView->PageViewPageNumber(pageView);
}

CreationPage::CreationPage(VXPageView pageView, const DoublePoint& device)
    : pageView_(pageView), space_(pageView, PageUnder(pageView, device)) {}

CreationPage::CreationPage(const PagePointer& press)
    : pageView_(press.pageView),
      space_(press.pageView,
             press.overPage() ? press.page : gHost.verdView->PageViewPageNumber(press.pageView)) {}

bool CreationPage::IsOver(const DoublePoint& device) const {
  return gHost.verdViewUI->PageAtDevicePoint(pageView_, device.x, device.y) == page();
}

DoublePoint CreationPage::Clamp(const DoublePoint& device) const {
  std::optional<DoubleRect> box = space_.PageBox();
  // Without a page box there is nothing to clamp to.
  if (!box) return device;
  DoublePoint onPage = ToPage(device);
  // ClampPoint tells whether it moved the point; an unmoved one returns as given, without a round
  // trip through page space.
  return box->ClampPoint(onPage) ? ToDevice(onPage) : device;
}

}  // namespace vidadi
