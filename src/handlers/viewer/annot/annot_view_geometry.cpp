/*
 * Answers where an annotation lies in a page view and carries out small page-view actions through
 * the host. Rectangles come either from the host or from a driver found by the annotation's
 * extended data; a cursor is offered to the driver first, with the host as fallback. RevealAnnot
 * builds on the host's rectangle, and DrawFocusFrame borrows a drawing port through StPagePort,
 * which gives it back at the end of the scope.
 */
#include "handlers/viewer/annot/annot_view_geometry.h"

#include <cmath>

#include "core/host/host_tables.h"
#include "model/handlers/annot_drivers.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

constexpr std::int32_t kRevealMargin = 12;  // device units left around a revealed annotation
constexpr std::int32_t kDottedPen = 2;

}  // namespace

CPDAnnot* WrappedAnnot(PDAnnot annot) {
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr && annot != nullptr ? factory->FindOrCreateAnnot(kNoPageHint, annot)
                                                : nullptr;
}

DeviceRect HostAnnotDeviceRect(VXPageView pageView, PDAnnot annot) {
  DeviceRect rect;
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, nullptr);
  return rect;
}

// The output is written only on success. A driver's 10.2 to 20.1 becomes 10 to 21, so no partly
// covered unit is lost.
bool DriverDeviceRect(PDAnnot annot, DeviceRect& out) {
  SXAtom key = kNullAtom;
  if (!ResolveExDataSubtype(key, annot)) return false;
  FixedRect rect{};
  if (!DriverGetRect(key, annot, 0, rect)) return false;
  // Rounded outward, as every device rectangle is.
  out = DeviceRect{static_cast<std::int32_t>(std::floor(rect.left.ToDouble())),
                   static_cast<std::int32_t>(std::floor(rect.top.ToDouble())),
                   static_cast<std::int32_t>(std::ceil(rect.right.ToDouble())),
                   static_cast<std::int32_t>(std::ceil(rect.bottom.ToDouble()))};
  return true;
}

void SetAnnotCursor(SXAtom key, PDAnnot annot, std::uintptr_t cursorArg, VerdCursor cursor) {
  if (ResolveExDataSubtype(key, annot) && DriverSetCursor(key, annot, cursorArg)) return;
  gHost.verdView->SetCursor(cursor);
}

void RevealAnnot(VXPageView pageView, PDAnnot annot) {
  const DeviceRect rect = HostAnnotDeviceRect(pageView, annot);
  DeviceRect aperture;
  gHost.verdView->PageViewAperture(pageView, &aperture);
  DeviceRect visible;
  aperture.Intersect(rect, &visible);
  // The overlap equals the rectangle only when all of it is in the aperture. With an aperture from
  // 0 to 100 across, an annotation from 90 to 120 overlaps in 90 to 100, so the view scrolls to 90
  // - 12 = 78.
  if (visible == rect) return;
  gHost.verdView->ScrollPageViewTo(pageView, rect.left - kRevealMargin, rect.top - kRevealMargin);
}

void DrawFocusFrame(VXPageView pageView, const DeviceRect& rect) {
  const StPagePort port(pageView);
  if (port.get() == nullptr) return;
  gHost.verdView->PortSetPen(port.get(), 0, 0, 0, 1, kDottedPen);
  gHost.verdView->PortFrameRect(port.get(), &rect);
}

StPagePort::StPagePort(VXPageView pageView)
    : pageView_(pageView), port_(gHost.verdView->AcquirePagePort(pageView)) {}

StPagePort::~StPagePort() {
  // A null port was never acquired, so there is nothing to give back.
  if (port_ != nullptr) gHost.verdView->ReleasePagePort(pageView_, port_);
}

}  // namespace vidadi
