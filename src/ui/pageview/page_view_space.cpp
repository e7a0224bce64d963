/*
 * Converts points between device space and the space of one page, and reads that page's box and
 * grid from the host. The page number is fixed at construction, so an object made before the view
 * turns to another page still refers to the old one.
 */
#include "ui/pageview/page_view_space.h"

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"

namespace vidadi {

PageViewSpace::PageViewSpace(VXPageView pageView)
    : pageView_(pageView), page_(gHost.verdView->PageViewPageNumber(pageView)) {}

DoublePoint PageViewSpace::ToPage(const DoublePoint& device) const {
  DoublePoint out;
  gHost.verdView->DevicePointToPage(pageView_, page_, device.x, device.y, &out.x, &out.y);
  return out;
}

DoublePoint PageViewSpace::ToDevice(const DoublePoint& pagePoint) const {
  DoublePoint out;
  gHost.verdView->PagePointToDevice(pageView_, page_, pagePoint.x, pagePoint.y, &out.x, &out.y);
  return out;
}

std::optional<DoubleRect> PageViewSpace::PageBox() const {
  // The box of this space's own page, which need not be the one at the top.
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_));
  // Checked before the page is acquired, as a negative number names no page.
  if (doc == nullptr || page_ < 0) return std::nullopt;
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, page_));
  if (!page) return std::nullopt;
  FixedRect box{};
  gHost.pdModel->GetPageBox(page.get(), &box);
  DoubleRect out;
  DoubleRectFromFixedRect(out, box);
  // A page box may have its corners stored in either order; normalizing lets callers compare
  // against its edges directly.
  return out.Normalize();
}

DoublePoint PageViewSpace::SnapToGrid(const DoublePoint& pagePoint) const {
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_));
  if (doc == nullptr || page_ < 0) return pagePoint;
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, page_));
  if (!page) return pagePoint;
  // The host snaps a Fixed point in place, hence the conversion there and back.
  FixedPoint point{Fixed::FromDouble(pagePoint.x), Fixed::FromDouble(pagePoint.y)};
  gHost.verdView->SnapPointToGrid(page.get(), &point);
  return {point.x.ToDouble(), point.y.ToDouble()};
}

}  // namespace vidadi
