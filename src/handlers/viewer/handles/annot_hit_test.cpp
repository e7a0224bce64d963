#include "handlers/viewer/handles/annot_hit_test.h"

#include <cmath>

#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_space.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr double kHitTolerance = 3;            // device units around the outline and the drawing
constexpr double kNearDistance = 10;           // device units from the drawing
constexpr std::uint32_t kNoZoomFlag = 0x08;    // the PDF annotation flags NoZoom
constexpr std::uint32_t kNoRotateFlag = 0x10;  // and NoRotate

VerdCursor HostCursor(std::int32_t id) { return gHost.verdView->GetCursor(id); }

DoublePoint PagePointOf(CPDAnnot& annot, VXPageView pageView, const DoublePoint& device) {
  return PageViewSpace(pageView, annot.GetPageIndex()).ToPage(device);
}

/// Within the tolerance of the annotation's device rectangle.
bool PointNearAnnot(VXPageView pageView, PDAnnot annot, const DoublePoint& device) {
  DeviceRect rect;
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, nullptr);
  return device.x >= rect.left - kHitTolerance && device.x <= rect.right + kHitTolerance &&
         device.y >= rect.top - kHitTolerance && device.y <= rect.bottom + kHitTolerance;
}

/// False when the point is clearly too far from the annotation's device
/// rectangle for its drawing, which lies inside it, to be near. One that
/// keeps its size or direction on the page is placed apart from the page's
/// space the distance is measured in, so it is not judged here.
bool MayBeNear(VXPageView pageView, PDAnnot annot, const DoublePoint& device) {
  if ((gHost.pdModel->AnnotFlags(annot) & (kNoZoomFlag | kNoRotateFlag)) != 0) return true;
  DeviceRect rect;
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, nullptr);
  constexpr double kReach = kNearDistance + 1;  // and the rectangle's rounding
  return device.x >= rect.left - kReach && device.x <= rect.right + kReach &&
         device.y >= rect.top - kReach && device.y <= rect.bottom + kReach;
}

/// Step through the selected annotation's handles; true on a hit.
bool HitHandles(const HandleSet& set, VXPageView pageView, const DoublePoint& device, AnnotHit& hit,
                std::vector<DoublePoint>* otherHandles) {
  if (set.page == nullptr) return false;
  const std::int32_t id =
      gHost.verdViewUI->HitGroupHandle(set.page->group(), pageView, device.x, device.y);
  bool found = false;
  for (const AnnotHandle& handle : set.handles) {
    if (id != 0 && handle.hostHandle == id && !found) {
      hit.cursor = handle.cursor;
      hit.part = handle.part;
      hit.hostHandle = id;
      hit.pagePoint = handle.point;
      hit.snaps = handle.snaps;
      found = true;
      if (otherHandles == nullptr) return true;
    } else if (otherHandles != nullptr) {
      otherHandles->push_back(handle.point);
    }
  }
  return found;
}

}  // namespace

VerdCursor GrabAreaCursor() { return HostCursor(kVerdCursorGrabArea); }

bool HitTestAnnot(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                  const DoublePoint& device, AnnotHit& hit,
                  std::vector<DoublePoint>* otherHandles) {
  const PDAnnot handle = annot.GetAnnotHandle();
  const bool selected = gHost.verdView->IsAnnotInSelection(pageView, handle);
  const HandleSet* set = selected ? FindHandleSet(annot) : nullptr;
  if (set != nullptr && HitHandles(*set, pageView, device, hit, otherHandles)) return true;

  const DoublePoint pagePoint = PagePointOf(annot, pageView, device);
  FixedPoint anchor{};
  FixedQuad area{};
  if (handler.GetGrabArea(annot, anchor, area) &&
      FixedQuadContainsPoint(area, FixedPointFromDoublePoint(pagePoint))) {
    hit.grab = true;
    DoublePointFromFixedPoint(hit.pagePoint, anchor);
    hit.part = selected ? kHitBody : kHitNothing;
    hit.cursor = selected ? GrabAreaCursor() : HostCursor(kVerdCursorPointer);
    return true;
  }
  if (set != nullptr && set->page != nullptr &&
      gHost.verdViewUI->HitGroupOutline(set->page->group(), pageView, device.x, device.y,
                                        kHitTolerance)) {
    hit.part = kHitBody;
    hit.cursor = HostCursor(kVerdCursorMove);
    hit.pagePoint = pagePoint;
    return true;
  }
  if (!PointNearAnnot(pageView, handle, device)) return false;
  hit.pagePoint = pagePoint;
  if (annot.IsTextMarkup()) {
    hit.cursor = HostCursor(kVerdCursorPointer);
    hit.part = kHitNothing;
  } else {
    hit.part = kHitBody;
    hit.cursor = HostCursor(selected ? kVerdCursorMove : kVerdCursorPointer);
  }
  return true;
}

bool IsNearAnnot(CPDAnnot& annot, VXPageView pageView, const DoublePoint& device) {
  // A comment that cannot be asked is not near: the pointer passes over it.
  return Guarded(false, [&] {
    // The page asks every comment about the pointer: most are far away.
    if (!MayBeNear(pageView, annot.GetAnnotHandle(), device)) return false;
    const PageViewSpace space(pageView, annot.GetPageIndex());
    const DoublePoint pagePoint = space.ToPage(device);
    const double distance =
        DoubleFromFixed(annot.DistanceToPoint(FixedPointFromDoublePoint(pagePoint)));
    // The page distance as the view shows it.
    const DoublePoint origin = space.ToDevice({0, 0});
    const DoublePoint reach = space.ToDevice({distance, 0});
    return origin.DistanceTo(reach) < kNearDistance;
  });
}

}  // namespace vidadi
