// Dragging one handle of an annotation (a line's end, a vertex, a grab area).
#include <optional>

#include "annot_drags.h"
#include "cached_atom.h"
#include "creation_preview.h"
#include "drag_feedback.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "page_view_constraints.h"
#include "page_view_drag.h"
#include "page_view_space.h"
#include "pd_annot.h"
#include "vx_annot_annot_handler.h"

namespace vidadi {

namespace {

// Snap modes of GetHandleSnapMode.
constexpr std::int32_t kSnapNone = 0;
constexpr std::int32_t kSnapEighths = 1;
constexpr std::int32_t kSnapAxis = 2;

CachedAtom gLineSubtype("Line");

}  // namespace

void HandleDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, const DoublePoint& handlePoint, bool snaps,
                const std::vector<DoublePoint>& otherPoints) {
  const std::int32_t page = annot.GetPageIndex();
  const ScopedPDPage held = annot.AcquirePage();
  if (!held) RaiseHostError(kErrBadParameter);
  const PageViewSpace space(pageView, page);
  const std::int32_t mode = snaps ? handler.GetHandleSnapMode(annot) : kSnapNone;
  DoublePoint anchor;
  if ((mode == kSnapEighths || mode == kSnapAxis) && annot.GetSubtype() == gLineSubtype.Get() &&
      !otherPoints.empty())
    anchor = space.ToDevice(otherPoints.front());
  DoublePoint current = handlePoint;
  DragFeedback feedback(pageView);
  // The handler's look of the dragged shape, when it has one; else a line
  // from the first other handle.
  std::optional<CreationPreview> look;
  look.emplace(CreationPage(pageView, start));
  BeginPageViewDrag(pageView);
  const std::int32_t error = CatchHostError([&] {
    DoublePoint pointer = start;
    // The position after the last poll counts too: the release may come
    // before the pointer was read at its last place.
    for (bool down = true; down;) {
      down = gHost.verdView->IsMouseStillDown();
      if (gHost.verdView->CheckCancelKey()) {
        feedback.Clear();
        look.reset();
        current = handlePoint;
        continue;
      }
      DoublePoint now;
      gHost.verdView->GetMousePosition(pageView, &now.x, &now.y);
      if (now == pointer) continue;
      pointer = now;
      if (mode == kSnapEighths)
        ConstrainDragPoint45(pageView, anchor, now);
      else if (mode == kSnapAxis)
        ConstrainDragPointAxis(pageView, anchor, now);
      else
        ClampAndSnapPoint(pageView, now);
      current = space.ToPage(now);
      look->Update([&](CContentStreamWriter& writer) {
        handler.DrawHandleDragPreview(annot, FixedPointFromDoublePoint(handlePoint), writer,
                                      FixedPointFromDoublePoint(current));
      });
      if (look->shown()) continue;
      std::vector<DoublePoint> outline{current};
      if (!otherPoints.empty()) outline.insert(outline.begin(), otherPoints.front());
      feedback.ShowOutline(page, outline);
    }
  });
  feedback.Clear();
  EndPageViewDrag(pageView);
  Reraise(error);
  if (current == handlePoint) return;
  handler.MoveHandle(annot, pageView, FixedPointFromDoublePoint(handlePoint),
                     FixedPointFromDoublePoint(current));
}

}  // namespace vidadi
