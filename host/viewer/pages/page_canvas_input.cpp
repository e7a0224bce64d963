// The page view's pointer: the wheel scrolls or, with Ctrl, zooms; the left
// button goes to the active tool.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

#include "host/guard/event_guard.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/pages/page_view_timers.h"
#include "host/viewer/pages/zoom_steps.h"
#include "host/viewer/pointer/held_keys.h"
#include "host/viewer/pointer/mouse_state.h"
#include "host/viewer/tools/record_tool.h"
#include "host/viewer/tools/tool_slot.h"
#include "verd_pointer_tracker.h"

namespace verdant {

namespace {
constexpr int kWheelNotch = 120;  // eighths of a degree
constexpr double kClickSlop = 4;
constexpr int kMostClicks = 3;  // pixels a click of a double or triple one may stray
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

Affine PageCanvas::PageToView(int page) const {
  const PageSlot slot = layout_.slot(page);
  const QPointF offset = ContentOffset();
  return PageToDevice(layout_.box(page), layout_.scale(), slot.x - offset.x(), slot.y - offset.y());
}

int PageCanvas::PageAtDevice(double x, double y) const {
  return PointerAt(QPointF(x, y), Qt::NoModifier).page;
}

std::array<double, 2> PageCanvas::PageToDevicePoint(int page, double x, double y) const {
  return PageToView(page).Map(x, y);
}

std::array<double, 2> PageCanvas::DeviceToPagePoint(int page, double x, double y) const {
  return PageToView(page).Inverted().Map(x, y);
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
  ToolPointer pointer = PointerAt(event->position(), event->modifiers());
  // A press while a tracker follows the pointer is the tracker's (the
  // second click of a two-click tool, a vertex, a context menu): no new
  // click begins.
  if (tracking()) {
    if (event->button() == Qt::LeftButton) {
      // The second press of a double click comes twice, as a press and as
      // a double click: the tracker hears it once.
      if (event->type() == QEvent::MouseButtonDblClick && MouseState::down())
        return event->accept();
      pointer.clicks = CountClick(*event);
      MouseState::Pressed(handle(), pointer.view, ModifierBits(event->modifiers()),
                          event->timestamp());
      DeliverPointer(VerdPointerKind::kPress, pointer, event->timestamp());
      // A press that ended the tracking (a shape's last vertex): its
      // release is the window's again, and hovering follows it.
      if (!tracking()) dragging_ = true;
    } else if (event->button() == Qt::RightButton) {
      MouseState::ContextPressed(handle(), pointer.view);
      rightClickUsed_ = true;  // no context menu of its own follows
      DeliverPointer(VerdPointerKind::kContextPress, pointer, event->timestamp());
    }
    return event->accept();
  }
  pointer.clicks = CountClick(*event);
  pointer.timeMs = event->timestamp();
  MouseState::Pressed(handle(), pointer.view, 0, event->timestamp());
  MouseState::ModifiersChanged(ModifierBits(event->modifiers()));
  // Comments' handlers count Qt's double clicks only.
  const int clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
  if (event->button() == Qt::RightButton) {
    rightClickUsed_ = ClickLayer(pointer, Qt::RightButton, clicks);
    if (!rightClickUsed_) QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  auto* recordTool = dynamic_cast<RecordTool*>(&tools_.active());
  // The pointer tools let the comment under the pointer have the click
  // first; a plug-in's tool goes first, and a press it declines goes on.
  if (recordTool == nullptr && ClickLayer(pointer, Qt::LeftButton, clicks)) {
    dragging_ = tracking();
    viewport()->update();
    return;
  }
  bool used = true;
  if (recordTool != nullptr) page_timers::Start(handle());
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Press(pointer, *this);
    if (recordTool != nullptr) used = recordTool->pressUsed();
  });
  if (!used && ClickLayer(pointer, Qt::LeftButton, clicks)) {
    dragging_ = tracking();
    viewport()->update();
    return;
  }
  dragging_ = true;
  viewport()->update();
}

void PageCanvas::HoverWherePointerIs() {
  // The hovering was not followed while a tracker had the mouse: what was
  // made or moved under the pointer is entered now, so that leaving it
  // draws it as it looks without the pointer (a new redaction mark).
  if (MouseState::view() != handle()) return;
  HoverLayer(PointerAt(MouseState::position(), QGuiApplication::keyboardModifiers()), false);
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

int PageCanvas::CountClick(const QMouseEvent& event) {
  // Presses quick and near the one before count up: Qt's double-click
  // event is the second; a third makes a triple click. Quick is measured
  // by the events' own time stamps.
  const std::uint64_t now = event.timestamp();
  const auto interval =
      static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  const bool quick = lastPressTime_ && now >= *lastPressTime_ &&
                     now - *lastPressTime_ <= interval &&
                     (event.position() - lastPressAt_).manhattanLength() <= kClickSlop;
  pressCount_ = quick ? std::min(pressCount_ + 1, kMostClicks) : 1;
  if (event.type() == QEvent::MouseButtonDblClick) pressCount_ = std::max(pressCount_, 2);
  lastPressTime_ = now;
  lastPressAt_ = event.position();
  return pressCount_;
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
  MouseState::Moved(handle(), event->position(), event->timestamp());
  if (DeliverPointer(VerdPointerKind::kMove, PointerAt(event->position(), event->modifiers()),
                     event->timestamp()))
    return event->accept();
  if (!dragging_) {
    const ToolPointer pointer = PointerAt(event->position(), event->modifiers());
    bool toolSetCursor = false;
    RunGuarded(this, "The tool failed", [&] {
      tools_.active().Hover(pointer, *this);
      const auto* recordTool = dynamic_cast<const RecordTool*>(&tools_.active());
      toolSetCursor = recordTool != nullptr && recordTool->cursorSet();
    });
    if (!toolSetCursor) SetViewCursor(tools_.active().cursor());
    HoverLayer(pointer, toolSetCursor);
    return QAbstractScrollArea::mouseMoveEvent(event);
  }
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Move(PointerAt(event->position(), event->modifiers()), *this);
  });
  viewport()->update();
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    MouseState::Released(handle(), event->position(), event->timestamp());
  if (event->button() == Qt::LeftButton && tracking()) {
    dragging_ = false;
    DeliverPointer(VerdPointerKind::kRelease, PointerAt(event->position(), event->modifiers()),
                   event->timestamp());
    if (!tracking()) HoverWherePointerIs();
    return event->accept();
  }
  if (event->button() != Qt::LeftButton || !dragging_)
    return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  RunGuarded(this, "The tool failed", [&] {
    tools_.active().Release(PointerAt(event->position(), event->modifiers()), *this);
  });
  HoverWherePointerIs();
  viewport()->update();
}

}  // namespace verdant
