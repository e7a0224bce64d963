#include "creation_page.h"

#include "double_rect.h"
#include "geometry_conversions.h"
#include "host_tables.h"
#include "scoped_pd_page.h"

namespace vidadi {

CreationPage::CreationPage(VXPageView pageView, const DoublePoint& device)
    : pageView_(pageView),
      page_(gHost.verdViewUI->PageAtDevicePoint(pageView, device.x, device.y)) {
  if (page_ < 0) page_ = gHost.verdView->PageViewPageNumber(pageView);
}

DoublePoint CreationPage::ToPage(const DoublePoint& device) const {
  DoublePoint out;
  gHost.verdView->DevicePointToPage(pageView_, page_, device.x, device.y, &out.x, &out.y);
  return out;
}

DoublePoint CreationPage::ToDevice(const DoublePoint& pagePoint) const {
  DoublePoint out;
  gHost.verdView->PagePointToDevice(pageView_, page_, pagePoint.x, pagePoint.y, &out.x, &out.y);
  return out;
}

bool CreationPage::IsOver(const DoublePoint& device) const {
  return gHost.verdViewUI->PageAtDevicePoint(pageView_, device.x, device.y) == page_;
}

DoublePoint CreationPage::Clamp(const DoublePoint& device) const {
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_));
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, page_));
  FixedRect fixed{};
  gHost.pdModel->GetPageBox(page.get(), &fixed);
  DoubleRect box;
  DoubleRectFromFixedRect(box, fixed);
  box.Normalize();
  DoublePoint onPage = ToPage(device);
  return box.ClampPoint(onPage) ? ToDevice(onPage) : device;
}

}  // namespace vidadi
