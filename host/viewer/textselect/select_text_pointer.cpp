/*
 * Turns presses and moves in a page view into a text selection and paints it. Press and Move pass
 * the pointer to the gesture, which works on the DocumentText shared through TextOf;
 * PaintTextSelection later finds the same object by viewer document. Both handlers invalidate the
 * view so that the change gets painted.
 */
#include "host/viewer/textselect/select_text_pointer.h"

#include <QPolygonF>

#include "host/records/annot_selection.h"
#include "host/records/viewer_front.h"

namespace verdant::textselect {

namespace {

// The alpha of 80 out of 255 lets the text show through the wash.
const QColor kWash(60, 120, 230, 80);
const QColor kCaret(20, 20, 20);
constexpr double kCaretWidth = 1.5;

PageViewPort& ViewOf(ToolHost& host) {
  return PageViewPort::FromHandle(host.pageView(), "selecting text");
}

QPointF Device(PageViewPort& view, int page, QPointF point) {
  const auto d = view.PageToDevicePoint(page, point.x(), point.y());
  return {d[0], d[1]};
}

}  // namespace

bool SelectTextPointer::Press(const ToolPointer& pointer, ToolHost& host) {
  PageViewPort& view = ViewOf(host);
  // Without both documents there is no selection to work on, so the press is declined and onPress_
  // is not called.
  if (view.viewerDoc() == nullptr || view.modelDoc() == nullptr) return false;
  DocumentText& text = TextOf(view.viewerDoc(), view.modelDoc());
  const bool extend = (pointer.modifiers & Qt::ShiftModifier) != 0;
  const bool began = gesture_.Begin(view, text, pointer.view, pointer.clicks, extend);
  if (began) {
    if (ViewerFront* front = CurrentViewerFront())
      if (AnnotSelection* selection = front->SelectionOf(view.viewerDoc())) selection->Clear();
  } else {
    text.Clear();
  }
  view.Invalidate(nullptr);
  if (onPress_) onPress_();
  return began;
}

void SelectTextPointer::Move(const ToolPointer& pointer, ToolHost& host) {
  PageViewPort& view = ViewOf(host);
  gesture_.Extend(view, pointer.view);
  view.Invalidate(nullptr);
}

void PaintTextSelection(QPainter& painter, PageViewPort& view) {
  DocumentText* text = FindTextOf(view.viewerDoc());
  // Painting never creates a text, and it skips one that belongs to another model than the view
  // shows.
  if (text == nullptr || !text->placed() || text->doc() != view.modelDoc()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (text->empty()) {
    const TextPosition at = text->focus();
    const PageText& page = text->Page(at.page);
    // A page without characters has no line to place the caret on.
    if (page.size() > 0) {
      const auto [top, foot] = page.CaretLine(at.index);
      painter.setPen(QPen(kCaret, kCaretWidth));
      painter.drawLine(Device(view, at.page, top), Device(view, at.page, foot));
    }
    painter.restore();
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWash);
  const DeviceRect shown = view.aperture();
  for (int page = text->start().page; page <= text->end().page; ++page) {
    for (const PageQuad& quad : text->Quads(page)) {
      // The corners are taken as 0, 1, 3, 2 to walk around the outline; in stored order the edges
      // would cross.
      const QPolygonF shape{Device(view, page, quad[0]), Device(view, page, quad[1]),
                            Device(view, page, quad[3]), Device(view, page, quad[2])};
      // Quads outside the visible part are skipped, as a selection may span many pages.
      if (!shape.boundingRect().intersects(
              QRectF(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top)))
        continue;
      painter.drawPolygon(shape);
    }
  }
  painter.restore();
}

}  // namespace verdant::textselect
