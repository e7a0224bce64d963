/*
 * A press goes to the text pointer or may start a marquee, never both, and the moves and the
 * release follow that choice. The marquee's corners are kept in content pixels and shown through
 * the latest scroll offset, so its start stays on the same spot of the page while the view
 * scrolls.
 */
#include "host/viewer/tools/select_tool.h"

namespace verdant {

namespace {
// Less than this in view pixels is a click, not a marquee.
constexpr double kLeastMarquee = 3;
}  // namespace

void SelectTool::Press(const ToolPointer& pointer, ToolHost& host) {
  marquee_.reset();
  selectingText_ = text_ != nullptr && text_->Press(pointer, host);
  if (selectingText_ || pointer.page < 0) return;
  marquee_ = Marquee{pointer.page, pointer.content, pointer.content, pointer.content - pointer.view,
                     (pointer.modifiers & Qt::ShiftModifier) != 0};
}

void SelectTool::Move(const ToolPointer& pointer, ToolHost& host) {
  if (selectingText_) return text_->Move(pointer, host);
  if (!marquee_) return;
  marquee_->end = pointer.content;
  marquee_->offset = pointer.content - pointer.view;
}

void SelectTool::Release(const ToolPointer& pointer, ToolHost& host) {
  if (selectingText_) {
    selectingText_ = false;
    return text_->Move(pointer, host);
  }
  if (!marquee_) return;
  marquee_->end = pointer.content;
  marquee_->offset = pointer.content - pointer.view;
  const std::optional<QRectF> rect = marquee();
  const Marquee done = *marquee_;
  // Cleared before the callback runs, so that code asking for the marquee from there finds none.
  marquee_.reset();
  if (!rect || !done_) return;
  // Both sides must be short for a click: 2 by 40 pixels still counts as a marquee.
  if (rect->width() < kLeastMarquee && rect->height() < kLeastMarquee) return;
  done_(done.page, *rect, done.add);
}

bool SelectTool::CancelDrag() {
  if (!marquee_) return false;
  marquee_.reset();
  return true;
}

std::optional<QRectF> SelectTool::marquee() const {
  if (!marquee_) return std::nullopt;
  return QRectF(marquee_->start - marquee_->offset, marquee_->end - marquee_->offset).normalized();
}

}  // namespace verdant
