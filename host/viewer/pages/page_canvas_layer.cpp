// The page view as the tables see it: its drawing ports and overlay, drags
// and its layer, which gets presses, hovering, keys and the context menu
// before or after the tool (see the input file).
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/guard/event_guard.h"
#include "host/records/annot_selection.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/draw_port.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/pages/page_layer.h"
#include "host/viewer/pointer/held_keys.h"
#include "host/viewer/pointer/host_cursors.h"
#include "host/viewer/pointer/mouse_state.h"
#include "host/viewer/tools/record_tool.h"
#include "host/viewer/tools/tool_slot.h"
#include "verd_tool_record.h"

namespace verdant {

namespace {

constexpr int kInvalidateMargin = 1;
constexpr double kMostAutoScrollStep = 40;

std::int16_t Bits(Qt::KeyboardModifiers modifiers) { return ModifierBits(modifiers); }

/// The key code a handler gets: the character typed, or a control code
/// for the keys that type none.
std::uint16_t KeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Tab:
      return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Escape:
      return 0x1B;
    case Qt::Key_Left:
      return 0x1C;
    case Qt::Key_Right:
      return 0x1D;
    case Qt::Key_Up:
      return 0x1E;
    case Qt::Key_Down:
      return 0x1F;
    case Qt::Key_Delete:
      return 0x7F;
    default:
      break;
  }
  const QString text = event.text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

/// Hands an arrow key to the step callback; true when it took it.
bool ArrowStep(const QKeyEvent& event,
               const std::function<bool(int, int, Qt::KeyboardModifiers)>& onArrow) {
  int dx = 0;
  int dy = 0;
  switch (event.key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = 1;
      break;
    case Qt::Key_Down:
      dy = -1;
      break;
    default:
      return false;
  }
  bool took = false;
  RunGuarded(nullptr, "The comments could not be moved",
             [&] { took = onArrow(dx, dy, event.modifiers()); });
  return took;
}

/// Calls a plug-in's tool inside a host frame; a failure is shown and counts
/// as not handled.
template <typename Body>
bool AskHandler(QWidget* parent, Body&& body) {
  bool used = false;
  RunGuarded(parent, "The comment's handler failed", [&] { used = body(); });
  return used;
}

}  // namespace

DeviceRect PageCanvas::aperture() const {
  return DeviceRect{0, 0, viewport()->width(), viewport()->height()};
}

void PageCanvas::Invalidate(const DeviceRect* rect) {
  if (rect == nullptr) {
    viewport()->update();
    return;
  }
  viewport()->update(
      QRect(QPoint(rect->left, rect->top), QPoint(rect->right, rect->bottom))
          .normalized()
          .adjusted(-kInvalidateMargin, -kInvalidateMargin, kInvalidateMargin, kInvalidateMargin));
}

void PageCanvas::DragPhase(int phase, const DeviceRect*) {
  if (phase == 0) autoScroll_.start();
  if (phase == 1) autoScroll_.stop();
}

void PageCanvas::AutoScroll() {
  if (!MouseState::down() || MouseState::view() != handle()) return;
  const QPointF at = MouseState::position();
  const QRectF inside = viewport()->rect();
  const auto step = [](double out) {
    return std::clamp(out, -kMostAutoScrollStep, kMostAutoScrollStep);
  };
  double dx = 0;
  double dy = 0;
  if (at.x() < inside.left()) dx = step(at.x() - inside.left());
  if (at.x() > inside.right()) dx = step(at.x() - inside.right());
  if (at.y() < inside.top()) dy = step(at.y() - inside.top());
  if (at.y() > inside.bottom()) dy = step(at.y() - inside.bottom());
  if (dx != 0 || dy != 0) ScrollViewBy(QPointF(dx, dy));
}

VerdDrawPort PageCanvas::AcquirePort() {
  if (paintPort_ != nullptr) return paintPort_->handle();
  ClearOverlay();
  overlayPort_ = std::make_unique<DrawPort>(overlaySteps_, pixelRatio(), viewport()->rect());
  return overlayPort_->handle();
}

void PageCanvas::ReleasePort(VerdDrawPort port) {
  if (paintPort_ != nullptr && port == paintPort_->handle()) return;
  if (overlayPort_ == nullptr || port != overlayPort_->handle())
    RaiseError(kErrBadParameter, "giving back a drawing port: it is not this page view's");
  // A drag's feedback repaints where it is drawn, not the whole view.
  const QRect touched = overlayPort_->touched();
  overlayPort_.reset();
  overlayArea_ |= touched;
  viewport()->update(touched);
}

void PageCanvas::ClearOverlay() {
  if (overlayPort_ != nullptr) overlayArea_ |= overlayPort_->touched();
  overlayPort_.reset();
  if (overlaySteps_.empty()) return;
  overlaySteps_.clear();
  viewport()->update(std::exchange(overlayArea_, QRect()));
}

std::function<bool(PDAnnot)> PageCanvas::SelectedFirst() const {
  return [selection = selection_](PDAnnot annot) {
    return selection != nullptr && selection->Contains(annot);
  };
}

PDAnnot PageCanvas::AnnotAt(double x, double y) {
  if (model_ == nullptr || layer_ == nullptr) return nullptr;
  // Handlers ask for the comment under the pointer as they draw, each of
  // them: within one paint pass the answer cannot change.
  if (painting_ && passHit_ && passHit_->x == x && passHit_->y == y) return passHit_->annot;
  const PDAnnot annot = layer_->ItemAt(PageAtDevice(x, y), x, y);
  if (painting_) passHit_ = PassHit{x, y, annot};
  return annot;
}

bool PageCanvas::ClickLayer(const ToolPointer& pointer, Qt::MouseButton button, int clicks) {
  if (model_ == nullptr || pointer.page < 0) return false;
  const PageLayer::Press press = layer_ != nullptr
                                     ? layer_->Click(pointer, button == Qt::RightButton, clicks)
                                     : PageLayer::Press::kNothing;
  if (press == PageLayer::Press::kNothing && selection_ != nullptr &&
      !(pointer.modifiers & Qt::ShiftModifier))
    selection_->Clear();
  return press == PageLayer::Press::kTaken;
}

void PageCanvas::HoverLayer(const ToolPointer& pointer, bool toolSetCursor) {
  if (model_ == nullptr) return;
  SetCursorTarget(this, [this](const QCursor& cursor) { viewport()->setCursor(cursor); });
  if (layer_ != nullptr) layer_->Hover(pointer, toolSetCursor);
}

void PageCanvas::keyPressEvent(QKeyEvent* event) {
  MouseState::ModifiersChanged(Bits(event->modifiers()));
  if (event->key() == Qt::Key_Escape) {
    MouseState::EscapePressed();
    // Escape ends what follows the pointer, and nothing else.
    const ToolPointer pointer = PointerAt(MouseState::position(), event->modifiers());
    if (DeliverPointer(VerdPointerKind::kCancel, pointer,
                       static_cast<std::uint64_t>(event->timestamp()))) {
      follower_ = nullptr;
      event->accept();
      return;
    }
    // A drag of the active tool's own (the Select tool's marquee).
    if (dragging_ && tools_.active().CancelDrag()) {
      dragging_ = false;
      viewport()->update();
      event->accept();
      return;
    }
  }
  if (selection_ != nullptr && selection_->count() > 0) {
    const PDAnnot annot = selection_->at(0);
    const std::uint16_t code = KeyCode(*event);
    const bool used =
        code != 0 && layer_ != nullptr && layer_->Key(annot, code, Bits(event->modifiers()));
    if (used || (onArrow_ && ArrowStep(*event, onArrow_))) {
      event->accept();
      return;
    }
  }
  // Then the active plug-in tool: typing with the text-edits tool.
  const auto* recordTool = dynamic_cast<const RecordTool*>(&tools_.active());
  if (recordTool != nullptr && recordTool->record()->DoKeyDown != nullptr) {
    // A character beyond 16 bits goes to the tool as its two halves.
    std::vector<std::uint16_t> codes{KeyCode(*event)};
    const QString text = event->text();
    if (text.size() == 2 && text.at(0).isHighSurrogate()) codes.push_back(text.at(1).unicode());
    VerdToolRecord* record = recordTool->record();
    if (codes.front() != 0 && AskHandler(this, [&] {
          bool used = true;
          for (const std::uint16_t code : codes)
            used = record->DoKeyDown(record, code, Bits(event->modifiers())) && used;
          return used;
        })) {
      event->accept();
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void PageCanvas::contextMenuEvent(QContextMenuEvent* event) {
  if (model_ == nullptr || std::exchange(rightClickUsed_, false)) return;
  const ToolPointer pointer =
      PointerAt(viewport()->mapFrom(this, event->pos()), event->modifiers());
  if (layer_ == nullptr || !layer_->ContextMenu(pointer)) {
    set_lastMenuPoint(pointer.view.x(), pointer.view.y());
    if (onBareContextMenu_) onBareContextMenu_(event->globalPos());
    return;
  }
  event->accept();
}

void PageCanvas::leaveEvent(QEvent* event) {
  DropCursorTarget(this);
  if (!tracking()) RunGuarded(this, "The tool failed", [&] { tools_.active().Left(); });
  QAbstractScrollArea::leaveEvent(event);
}

}  // namespace verdant
