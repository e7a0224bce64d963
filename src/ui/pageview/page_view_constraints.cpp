#include "ui/pageview/page_view_constraints.h"

#include "core/host/host_tables.h"
#include "ui/pageview/drag_point_rules.h"
#include "ui/pageview/page_view_space.h"
#include "verd_tool_record.h"

namespace vidadi {

namespace {

bool ShiftHeld() { return (gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0; }

bool SnapsToGrid() { return gHost.verdView->GetPrefBool("Originals", "SnapToGrid", false); }

/// With snapping on, the point moves onto the grid of the space's page.
void SnapIfOn(const PageViewSpace& space, DoublePoint& point) {
  if (SnapsToGrid()) point = space.ToDevice(space.SnapToGrid(space.ToPage(point)));
}

/// Shortens the segment from the anchor to the point at the page box. An
/// anchor off the page (a line end another program put there) cannot start
/// a clipped segment; the point is then only clamped.
void KeepSegmentOnPage(const PageViewSpace& space, const DoublePoint& anchor, DoublePoint& point) {
  const auto box = space.PageBox();
  if (!box) return;
  const DoublePoint start = space.ToPage(anchor);
  DoublePoint end = space.ToPage(point);
  const bool changed =
      box->ContainsPoint(start) ? box->ClipSegmentEnd(start, end) : box->ClampPoint(end);
  if (changed) point = space.ToDevice(end);
}

/// Moves a point outside the page box onto its nearest edge.
void ClampPoint(const PageViewSpace& space, DoublePoint& point) {
  const auto box = space.PageBox();
  if (!box) return;
  DoublePoint onPage = space.ToPage(point);
  if (box->ClampPoint(onPage)) point = space.ToDevice(onPage);
}

}  // namespace

void ClampAndSnapPoint(VXPageView pageView, DoublePoint& point) {
  const PageViewSpace space(pageView);
  if (!space.PageBox()) return;
  ClampPoint(space, point);
  SnapIfOn(space, point);
}

void ConstrainDragPoint45(VXPageView pageView, const DoublePoint& anchor, DoublePoint& point) {
  if (point == anchor) return;
  if (ShiftHeld()) point = NearestEighthFromAnchor(anchor, point);
  const PageViewSpace space(pageView);
  KeepSegmentOnPage(space, anchor, point);
  SnapIfOn(space, point);
}

void ConstrainDragPointAxis(VXPageView pageView, const DoublePoint& anchor, DoublePoint& point) {
  if (point == anchor) return;
  if (ShiftHeld()) {
    ConstrainDragPoint45(pageView, anchor, point);
    return;
  }
  point = NearestAxisFromAnchor(anchor, point);
  KeepSegmentOnPage(PageViewSpace(pageView), anchor, point);
}

}  // namespace vidadi
