// The page view's pointer: the wheel scrolls or, with Ctrl, zooms; the left
// button goes to the active tool.
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "event_guard.h"
#include "page_canvas.h"
#include "tool_slot.h"
#include "zoom_steps.h"

namespace verdant {

namespace {
constexpr int kWheelNotch = 120;  // eighths of a degree
}  // namespace

ToolPointer PageCanvas::PointerAt(QPointF view, Qt::KeyboardModifiers modifiers) const {
  ToolPointer pointer;
  pointer.view = view;
  pointer.content = view + ContentOffset();
  pointer.modifiers = modifiers;
  const int page = layout_.PageAtHeight(pointer.content.y());
  if (page >= 0) {
    const PageSlot slot = layout_.slot(page);
    const QPointF at = pointer.content;
    if (at.x() >= slot.x && at.x() <= slot.right() && at.y() >= slot.y && at.y() <= slot.bottom())
      pointer.page = page;
  }
  return pointer;
}

void PageCanvas::ScrollViewBy(QPointF distance) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(distance.x()));
  verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(distance.y()));
}

void PageCanvas::SetViewCursor(const QCursor& cursor) { viewport()->setCursor(cursor); }

void PageCanvas::ToolChanged() { SetViewCursor(tools_.active().cursor()); }

void PageCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Fine-grained wheels send small turns: a zoom step per notch's worth.
  wheelTurn_ += event->angleDelta().y();
  while (wheelTurn_ >= kWheelNotch) {
    wheelTurn_ -= kWheelNotch;
    SetZoomAt(ZoomInFrom(zoom()), event->position());
  }
  while (wheelTurn_ <= -kWheelNotch) {
    wheelTurn_ += kWheelNotch;
    SetZoomAt(ZoomOutFrom(zoom()), event->position());
  }
  event->accept();
}

void PageCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  dragging_ = true;
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Press(PointerAt(event->position(), event->modifiers()), *this);
  });
  viewport()->update();
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Move(PointerAt(event->position(), event->modifiers()), *this);
  });
  viewport()->update();
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_)
    return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Release(PointerAt(event->position(), event->modifiers()), *this);
  });
  viewport()->update();
}

}  // namespace verdant
