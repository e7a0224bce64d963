/*
 * Routes presses, hovering, keys and context clicks on a page view to the handler record of the
 * comment concerned. The pointer calls each search afresh through CommentUnder, then call the
 * record's callback under a guard, so a handler that fails is reported and the event goes on. The
 * one thing kept between calls is hovered_, from which Hover works out when a comment was entered
 * or left.
 */
#include "host/comments/annots/comment_page_layer.h"

#include <optional>

#include "host/comments/annots/annot_handlers.h"
#include "host/comments/annots/annot_layer.h"
#include "host/document/model/model_ops.h"
#include "host/guard/event_guard.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/pointer/held_keys.h"

namespace verdant {

namespace {

/// Calls a handler inside a host frame; a failure is shown and counts as
/// not handled.
template <typename Body>
bool AskHandler(QWidget* parent, Body&& body) {
  // Stays false when the body throws before the assignment, which is how a failure comes to read
  // as not handled.
  bool used = false;
  RunGuarded(parent, "The comment's handler failed", [&] { used = body(); });
  return used;
}

/// The comment under the pointer, the selected ones first; none when the
/// search failed (the failure is shown).
std::optional<ShownAnnot> CommentUnder(PageCanvas& canvas, const ToolPointer& pointer) {
  std::optional<ShownAnnot> hit;
  RunGuarded(&canvas, "The comment could not be found", [&] {
    hit = AnnotUnder(canvas, pointer.page, pointer.view.x(), pointer.view.y(),
                     canvas.SelectedFirst());
  });
  return hit;
}

}  // namespace

void CommentPageLayer::Paint(DrawPort& port, int page) { PaintAnnots(port, canvas_, page); }

// Also answers with a comment that has no handler, while Hover counts such a comment as none.
PDAnnot CommentPageLayer::ItemAt(int page, double x, double y) {
  const std::optional<ShownAnnot> hit = AnnotUnder(canvas_, page, x, y, canvas_.SelectedFirst());
  return hit ? hit->annot : nullptr;
}

// Tells three cases apart: kNothing when no comment is there, kDeclined when one is there but has
// no handler, no callback or a callback that refused or failed, and kTaken when the callback
// returned true.
PageLayer::Press CommentPageLayer::Click(const ToolPointer& pointer, bool right, int clicks) {
  const std::optional<ShownAnnot> hit = CommentUnder(canvas_, pointer);
  if (!hit) return Press::kNothing;
  if (hit->handler == nullptr) return Press::kDeclined;
  VerdAnnotHandlerRecord* record = hit->handler;
  const VerdClickRecord click{sizeof(VerdClickRecord), pointer.view.x(), pointer.view.y(),
                              ModifierBits(pointer.modifiers), static_cast<std::int16_t>(clicks)};
  const bool used = AskHandler(&canvas_, [&] {
    // The record was found before this call, so its registration is checked again before its
    // callbacks are read.
    if (!AnnotHandlers::IsRegistered(record)) return false;
    const auto callback = right ? record->DoRightClick : record->DoClick;
    return callback != nullptr && callback(record, hit->annot, canvas_.handle(), &click);
  });
  return used ? Press::kTaken : Press::kDeclined;
}

// Moving from a handled comment onto one without a handler gives a leave and no enter, because the
// latter makes `now` null.
void CommentPageLayer::Hover(const ToolPointer& pointer, bool toolSetCursor) {
  const std::optional<ShownAnnot> hit = CommentUnder(canvas_, pointer);
  const PDAnnot now = hit && hit->handler != nullptr ? hit->annot : nullptr;
  if (now != hovered_) {
    const PDAnnot left = hovered_;
    // Updated before the callbacks run, so a handler that fails or brings on another Hover does
    // not get the same leave twice.
    hovered_ = now;
    RunGuarded(&canvas_, "The comment's handler failed", [&] {
      // One taken off its page since (deleted, or a mark applied) shows
      // nowhere: there is nothing to leave.
      if (left != nullptr && pdmodel::AnnotIsValid(left) &&
          PageOfAnnot(canvas_.modelDoc(), left) >= 0)
        if (VerdAnnotHandlerRecord* record = AnnotHandlers::Of(left))
          if (record->MouseLeave != nullptr) record->MouseLeave(record, left, canvas_.handle());
      if (now != nullptr && hit->handler->MouseEnter != nullptr)
        hit->handler->MouseEnter(hit->handler, now, canvas_.handle());
    });
  }
  // The null test comes first because `hit` may be empty then; past it, both the hit and its
  // handler exist. A cursor the tool has set is left alone.
  if (now == nullptr || toolSetCursor || hit->handler->AdjustCursor == nullptr) return;
  const VerdPointRecord point{sizeof(VerdPointRecord), pointer.view.x(), pointer.view.y()};
  AskHandler(&canvas_, [&] {
    return AnnotHandlers::IsRegistered(hit->handler) &&
           hit->handler->AdjustCursor(hit->handler, now, canvas_.handle(), &point);
  });
}

// Goes to the item the caller names, wherever the pointer is, with its handler looked up at the
// time of the key.
bool CommentPageLayer::Key(PDAnnot item, std::uint16_t code, std::int16_t modifiers) {
  return AskHandler(&canvas_, [&] {
    VerdAnnotHandlerRecord* record = AnnotHandlers::Of(item);
    return record != nullptr && record->DoKeyDown != nullptr &&
           record->DoKeyDown(record, item, canvas_.handle(), code, modifiers);
  });
}

// True means that a comment with a handler was there, even if that handler refused, failed or has
// no PerformOperation.
bool CommentPageLayer::ContextMenu(const ToolPointer& pointer) {
  const std::optional<ShownAnnot> hit = CommentUnder(canvas_, pointer);
  if (!hit || hit->handler == nullptr) return false;
  VerdPointRecord point{sizeof(VerdPointRecord), pointer.view.x(), pointer.view.y()};
  VerdAnnotHandlerRecord* record = hit->handler;
  AskHandler(&canvas_, [&] {
    // A handler without CanPerformOperation counts as consenting; one that answers false ends the
    // request before PerformOperation.
    if (record->CanPerformOperation != nullptr &&
        !record->CanPerformOperation(record, hit->annot, canvas_.handle(), kVerdAnnotOpContextMenu,
                                     &point))
      return false;
    return record->PerformOperation != nullptr &&
           record->PerformOperation(record, hit->annot, canvas_.handle(), kVerdAnnotOpContextMenu,
                                    &point);
  });
  return true;
}

}  // namespace verdant
