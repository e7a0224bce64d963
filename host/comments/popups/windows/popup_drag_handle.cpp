/*
 * Turns a left-button drag into begin, drag and end callbacks, any of which may be unset. Offsets
 * are in global coordinates, so they stay true while the handle itself moves along with its
 * window.
 */
#include "host/comments/popups/windows/popup_drag_handle.h"

#include <QMouseEvent>
#include <QPainter>

namespace verdant::popup_notes {

void PopupDragHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = event->globalPosition().toPoint();
  dragging_ = true;
  if (onBegin_) onBegin_();
  event->accept();
}

void PopupDragHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;

  // The offset is the total since the press, not since the last move: a press at (100, 100)
  // followed by moves to (110, 100) and (130, 105) reports (10, 0), then (30, 5).
  if (onDrag_) onDrag_(event->globalPosition().toPoint() - pressed_);
  event->accept();
}

void PopupDragHandle::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button leaves the drag running.
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  // Cleared before the callback, so moves arriving while it runs are ignored.
  dragging_ = false;
  if (onEnd_) onEnd_(event->globalPosition().toPoint() - pressed_);
  event->accept();
}

PopupGrip::PopupGrip(QWidget* parent) : PopupDragHandle(parent) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::SizeFDiagCursor);
  setObjectName(QStringLiteral("noteGrip"));
}

void PopupGrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  // Each line joins the right edge to the bottom edge, getting shorter towards the corner.
  for (int step = 4; step < kSize; step += 4)
    painter.drawLine(QPointF(kSize - 1, step), QPointF(step, kSize - 1));
}

}  // namespace verdant::popup_notes
