/*
 * Paints a document's handle groups over a page canvas and schedules repaints when they change.
 * ShowHandleGroupsIn registers the canvas's viewport in a shared list and adds an overlay that
 * fetches the live groups at every paint, so no drawing state is cached. Change notices arrive
 * through the one listener and reach the viewports registered for that document.
 */
#include "host/comments/handles/handle_group_overlay.h"

#include <QPainter>
#include <QPointer>
#include <QPolygonF>

#include <algorithm>
#include <vector>

#include "host/comments/handles/handle_group.h"
#include "host/comments/handles/handle_group_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/page_canvas.h"

namespace verdant {

namespace {

const QColor kHandleEdge(0, 84, 200);
const QColor kQuadFill(0, 84, 200, 60);
constexpr std::int32_t kRotationPart = 10;

struct WatchingView {
  // Becomes null by itself when the widget is destroyed, so a closed view needs no unregistering.
  QPointer<QWidget> viewport;
  PDDoc doc;
};

std::vector<WatchingView>& Views() {
  static std::vector<WatchingView> views;
  return views;
}

QPointF Device(const PageViewPort& view, int page, double x, double y) {
  const auto at = view.PageToDevicePoint(page, x, y);
  return {at[0], at[1]};
}

void DrawGroup(QPainter& painter, const PageViewPort& view, const HandleGroup& group) {
  const int page = group.pageNumber();
  if (page < 0 || page >= view.pageCount()) return;
  for (const FixedQuad& quad : group.quads()) {
    QPolygonF shape;
    // With corners stored row by row, taking p3 before p2 walks around the edge; in plain order
    // the sides would cross like a bow tie.
    for (const FixedPoint& p : {quad.p0, quad.p1, quad.p3, quad.p2})
      shape << Device(view, page, p.x.ToDouble(), p.y.ToDouble());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kQuadFill);
    painter.drawPolygon(shape);
  }
  if (!group.outline().empty()) {
    QPolygonF outline;
    for (const auto& p : group.outline()) outline << Device(view, page, p[0], p[1]);
    painter.setPen(QPen(kHandleEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);
  }
  // Sharing the hit test's constant keeps the drawn 8 by 8 pixel square equal to the area that
  // reacts. Later handles are painted on top, matching the hit test, where the last added wins.
  const double half = HandleGroup::kHandleHalfSide;
  for (const GroupHandle& handle : group.handles()) {
    if (!handle.enabled) continue;
    const QPointF at = Device(view, page, handle.x, handle.y);
    const QRectF square(at.x() - half, at.y() - half, 2 * half, 2 * half);
    painter.setPen(QPen(kHandleEdge, 1));
    painter.setBrush(Qt::white);
    // Only the look differs for this part: it is drawn round, yet hit-tested as a square.
    if (handle.part == kRotationPart)
      painter.drawEllipse(square);
    else
      painter.drawRect(square);
  }
}

void RepaintViewsOf(PDDoc doc) {
  // Dead views are dropped first, since the loop below dereferences the viewport without checking
  // it.
  std::erase_if(Views(), [](const WatchingView& view) { return view.viewport.isNull(); });
  for (const WatchingView& view : Views())
    if (view.doc == doc) view.viewport->update();
}

}  // namespace

void ShowHandleGroupsIn(PageCanvas& canvas, PDDoc doc) {
  handle_groups::SetGroupsChangedListener(&RepaintViewsOf);
  Views().push_back({canvas.viewport(), doc});
  canvas.AddOverlay([&canvas, doc](QPainter& painter, const PageLayout&, QPointF) {
    try {
      const StHostFrame frame;
      // Saved and restored so that the pen, brush and antialiasing set here do not leak into what
      // is painted next.
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      for (const HandleGroup* group : handle_groups::GroupsOf(doc))
        DrawGroup(painter, canvas, *group);
      painter.restore();
    } catch (const HostError&) {  // a group whose page went draws nothing
      painter.restore();
    }
  });
}

}  // namespace verdant
