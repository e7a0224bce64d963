// The page grid: lines over the pages at the spacing and offset that
// dragged points snap to, drawn while View > Grid is on. Both read the same
// preferences, and both count from the lower left corner of the page's
// media box.
#include <QAction>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "host/document/annots/annot_ops.h"
#include "host/document/annots/page_grid_ops.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {

constexpr const char* kSection = "Originals";
const QColor kGridColor(128, 128, 255, 160);
constexpr double kFewestPixelsApart = 4;  // closer lines would only grey the page

/// The media box of a page, in points; false when it cannot be read.
bool MediaBoxOf(PDDoc doc, int page, FixedRect& box) {
  // Any failure while reading the box becomes false, and PaintGrid then skips that page alone and
  // goes on with the others.
  try {
    const PDPage held = pdmodel::AcquirePage(doc, page);
    pdmodel::GetPageBox(held, &box);
    pdmodel::ReleasePage(held);
    return true;
  } catch (...) {
    return false;
  }
}

// Works in viewport pixels: content coordinates less the scroll offset. Only the pages that
// PagesBetween gives for the visible strip are visited.
void PaintGrid(QPainter& painter, const PageLayout& layout, QPointF offset, PDDoc doc) {
  const PageGrid grid = GridFromPrefs();
  const double top = offset.y();
  const double bottom = top + painter.device()->height();
  const auto [first, last] = layout.PagesBetween(top, bottom);
  painter.save();
  // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the scale.
  painter.setPen(QPen(kGridColor, 0));
  for (int page = first; page <= last; ++page) {
    FixedRect media{};
    if (!MediaBoxOf(doc, page, media)) continue;
    // The corners of a media box may come in either order, so they are sorted before they serve as
    // loop bounds.
    const double left = std::min(media.left.ToDouble(), media.right.ToDouble());
    const double right = std::max(media.left.ToDouble(), media.right.ToDouble());
    const double low = std::min(media.bottom.ToDouble(), media.top.ToDouble());
    const double high = std::max(media.bottom.ToDouble(), media.top.ToDouble());
    // Spacing times scale is the distance in pixels: 10 points at scale 0.3 are 3 pixels, under
    // the limit of 4, so the page gets no lines in either direction. With a positive scale this
    // also keeps zero or negative spacings from the loops below, which would never end on them.
    if (grid.width * layout.scale() < kFewestPixelsApart ||
        grid.height * layout.scale() < kFewestPixelsApart)
      continue;
    const PageSlot slot = layout.slot(page);
    // Replaces the clip of the page before, so lines stay inside their own page; restore() drops
    // the last one.
    painter.setClipRect(QRectF(slot.x - offset.x(), slot.y - offset.y(), slot.width, slot.height));
    const Affine map = layout.PageToContent(page);
    const auto line = [&](double x0, double y0, double x1, double y1) {
      const auto [ax, ay] = map.Map(x0, y0);
      const auto [bx, by] = map.Map(x1, y1);
      painter.drawLine(QPointF(ax - offset.x(), ay - offset.y()),
                       QPointF(bx - offset.x(), by - offset.y()));
    };
    const double originX = left + grid.offsetX;
    const double originY = low + grid.offsetY;
    // Starts at the first grid line on or right of the left edge. With left 0, spacing 72 and
    // offset 100, ceil(-100 / 72) is -1, so lines fall at 28, 100, 172 and so on: the offset
    // shifts the grid but leaves no gap.
    for (double x = originX + std::ceil((left - originX) / grid.width) * grid.width; x <= right;
         x += grid.width)
      line(x, low, x, high);
    for (double y = originY + std::ceil((low - originY) / grid.height) * grid.height; y <= high;
         y += grid.height)
      line(left, y, right, y);
  }
  painter.restore();
}

}  // namespace

bool ViewerWindow::GridShown() { return prefs::GetPrefBool(kSection, "ShowGrid", false); }

void ViewerWindow::ShowGridIn(PageCanvas& canvas) {
  // The document and the preference are looked up at each paint, so a toggle needs no more than a
  // repaint to take effect.
  canvas.AddOverlay([this](QPainter& painter, const PageLayout& layout, QPointF offset) {
    if (document_ == nullptr || !GridShown()) return;
    PaintGrid(painter, layout, offset, document_->doc());
  });
}

void ViewerWindow::BuildGridCommands() {
  const auto toggle = [this](const char* key) {
    return [this, key] {
      prefs::SetPrefBool(kSection, key, !prefs::GetPrefBool(kSection, key, false));
      if (canvas_ != nullptr) canvas_->viewport()->update();
    };
  };
  QAction* shown = AddCommand("ShowGrid", QStringLiteral("&Grid"),
                              QKeySequence(Qt::CTRL | Qt::Key_U), toggle("ShowGrid"));
  QAction* snap = AddCommand("SnapToGrid", QStringLiteral("Sna&p to Grid"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), toggle("SnapToGrid"));
  for (QAction* action : {shown, snap}) action->setCheckable(true);
}

}  // namespace verdant
