// Resizing by a corner or edge, and turning by the rotation handle.
#include <cmath>
#include <numbers>

#include "annot_drags.h"
#include "drag_feedback.h"
#include "drag_geometry.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "page_view_drag.h"
#include "page_view_space.h"
#include "pd_annot.h"
#include "verd_tool_record.h"
#include "vx_annot_annot_handler.h"

namespace vidadi {

namespace {

bool ShiftHeld() { return (gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0; }

/// The page box of the annotation's page; kErrBadParameter without one.
DoubleRect PageBoxOf(CPDAnnot& annot) {
  const ScopedPDPage page = annot.AcquirePage();
  if (!page) RaiseHostError(kErrBadParameter);
  FixedRect box{};
  gHost.pdModel->GetPageBox(page.get(), &box);
  DoubleRect out;
  DoubleRectFromFixedRect(out, box);
  return out.Normalize();
}

DoubleRect RectOf(CPDAnnot& annot) {
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(annot.GetAnnotHandle(), &rect);
  DoubleRect out;
  DoubleRectFromFixedRect(out, rect);
  return out.Normalize();
}

std::vector<DoublePoint> Corners(const DoubleRect& r) {
  return {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
}

/// Runs the tracking of a drag between its begin and end, taking the
/// feedback off on every way out; the error of the tracking travels on.
template <typename Track>
void RunDrag(VXPageView pageView, DragFeedback& feedback, Track&& track) {
  BeginPageViewDrag(pageView);
  const std::int32_t error = CatchHostError(track);
  feedback.Clear();
  EndPageViewDrag(pageView);
  Reraise(error);
}

}  // namespace

void ResizeDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, std::int32_t part) {
  const std::int32_t page = annot.GetPageIndex();
  const DoubleRect startRect = RectOf(annot);
  const DoubleRect pageBox = PageBoxOf(annot);
  const PageViewSpace space(pageView, page);
  DoubleRect box = startRect;
  DragFeedback feedback(pageView);
  RunDrag(pageView, feedback, [&] {
    UpdatePageViewDrag(pageView, DeviceRectOfPageRect(pageView, page, startRect));
    DoublePoint pointer = start;
    bool kept = false;
    bool first = true;
    // The position after the last poll counts too: the release may come
    // before the pointer was read at its last place.
    for (bool down = true; down;) {
      down = gHost.verdView->IsMouseStillDown();
      DoublePoint now;
      gHost.verdView->GetMousePosition(pageView, &now.x, &now.y);
      const bool keep = handler.KeepsAspectRatio() || ShiftHeld();
      if (!first && now == pointer && keep == kept) continue;
      first = false;
      pointer = now;
      kept = keep;
      box = ResizeBox(startRect, part, space.ToPage(now), keep, pageBox);
      DoubleRect shown = box;
      shown.Normalize();
      feedback.ShowOutline(page, Corners(shown));
      UpdatePageViewDrag(pageView, DeviceRectOfPageRect(pageView, page, shown));
    }
  });
  box.Normalize();
  if (box != startRect) handler.SetAnnotRect(annot, box);
}

void RotateDrag(CPDAnnot& annot, VXPageView pageView, const DoublePoint& start) {
  const std::int32_t page = annot.GetPageIndex();
  const PageViewSpace space(pageView, page);
  const DoublePoint from = space.ToPage(start);
  FixedRect inner{};
  std::int16_t angle = 0;
  annot.GetRotatedBounds(inner, angle);
  DoubleRect box;
  DoubleRectFromFixedRect(box, inner);
  box.Normalize();
  const DoublePoint centre = box.GetCenter();
  const auto turned = [&](double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    std::vector<DoublePoint> points = Corners(box);
    for (DoublePoint& p : points) {
      const double dx = p.x - centre.x;
      const double dy = p.y - centre.y;
      p = {centre.x + dx * std::cos(radians) - dy * std::sin(radians),
           centre.y + dx * std::sin(radians) + dy * std::cos(radians)};
    }
    return points;
  };
  DragFeedback feedback(pageView);
  DoublePoint pointer = start;
  RunDrag(pageView, feedback, [&] {
    std::int16_t keys = -1;
    // The position after the last poll counts too: the release may come
    // before the pointer was read at its last place.
    for (bool down = true; down;) {
      down = gHost.verdView->IsMouseStillDown();
      DoublePoint now;
      gHost.verdView->GetMousePosition(pageView, &now.x, &now.y);
      const std::int16_t held = gHost.verdView->ModifierKeys();
      if (now == pointer && held == keys) continue;
      pointer = now;
      keys = held;
      const double delta = RotationDelta(from, space.ToPage(now), angle, ShiftHeld());
      feedback.ShowOutline(page, turned(angle + delta));
    }
  });
  if (pointer == start) return;
  const double delta = RotationDelta(from, space.ToPage(pointer), angle, ShiftHeld());
  if (delta == 0) return;
  annot.Rotate(inner, static_cast<std::int16_t>(std::lround(angle + delta)));
}

}  // namespace vidadi
