/*
 * Tells a click from a drag and calls the matching procedure with a page-space point or rectangle.
 * Begin records the start, and Step passes moves and releases to Advance, which goes from pressed
 * to dragging once the pointer is far enough from the start. A release sets the state idle first;
 * Step then calls End, which drops info_ and tells the finished procedure.
 */
#include "handlers/tools/one_click_creator.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

// Dragging from (100, 100) to (103, 96) gives left 100, right 103, bottom 96 and top 100, whatever
// the direction of the drag.
DoubleRect OrderedRect(const DoublePoint& a, const DoublePoint& b) {
  DoubleRect rect;
  rect.left = std::min(a.x, b.x);
  rect.right = std::max(a.x, b.x);
  rect.bottom = std::min(a.y, b.y);
  rect.top = std::max(a.y, b.y);
  return rect;
}

}  // namespace

CVXAnnotTool::OneClickAnnotCreator::OneClickAnnotCreator(ClickProc click, DragProc drag)
    : click_(std::move(click)), drag_(std::move(drag)) {}

CVXAnnotTool::OneClickAnnotCreator::~OneClickAnnotCreator() { PointerTrack::EndOwnedBy(this); }

void CVXAnnotTool::OneClickAnnotCreator::Begin(const PagePointer& press) {
  PointerTrack::EndOwnedBy(this);  // a creation still under way gives up
  const CreationPage page(press);
  info_.emplace(CreationInfo{page, page.ToPage(press.device),
                             preview_ ? std::make_unique<CreationPreview>(page) : nullptr});
  state_ = State::kPressed;
  const std::int32_t error = CatchHostError([&] { TrackSteps(press.pageView, *this); });
  if (error != 0) Cancel();
  Reraise(error);
}

bool CVXAnnotTool::OneClickAnnotCreator::Step(PointerKind kind, const PagePointer& at) {
  if (state_ == State::kIdle) return false;
  if (kind == PointerKind::kCancel) {
    End();  // nothing is made
    return false;
  }
  if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
  // A host error ends the creation too, and travels on.
  const std::int32_t error = CatchHostError([&] { Advance(kind == PointerKind::kRelease, at); });
  // An error goes through Cancel rather than End, so finished_ is not told of it.
  if (error != 0) Cancel();
  Reraise(error);
  // info_ must last until here, because the click and drag procedures called by Advance receive
  // references into it.
  if (state_ == State::kIdle) End();
  return state_ != State::kIdle;
}

void CVXAnnotTool::OneClickAnnotCreator::Cancel() {
  info_.reset();
  state_ = State::kIdle;
  PointerTrack::EndOwnedBy(this);  // the next press is a new one
}

void CVXAnnotTool::OneClickAnnotCreator::End() {
  Cancel();
  if (finished_) finished_();
}

void CVXAnnotTool::OneClickAnnotCreator::ShowPreview(const DoublePoint& pointer) {
  const DoublePoint current = info_->page.ToPage(pointer);
  // A pointer back at the start would give an empty rectangle, so the last preview is left as it
  // was.
  if (!preview_ || current == info_->start) return;
  if (info_->previewedAt && *info_->previewedAt == current) return;  // not moved
  info_->previewedAt = current;
  info_->preview->Update(
      [&](CContentStreamWriter& writer) { preview_(writer, OrderedRect(info_->start, current)); });
}

bool CVXAnnotTool::OneClickAnnotCreator::FarFromStart(const PagePointer& pointer) const {
  return info_->page.IsOver(pointer) &&
         info_->start.DistanceTo(info_->page.ToPage(pointer.device)) >= kMinDistance;
}

void CVXAnnotTool::OneClickAnnotCreator::Advance(bool released, const PagePointer& pointer) {
  if (state_ == State::kPressed) {
    if (released) {
      // A release with no earlier move far enough counts as a click, and the comment goes at the
      // press point, not at the release point.
      state_ = State::kIdle;
      click_(info_->page, info_->start);
      return;
    }
    ShowPreview(pointer.device);
    if (FarFromStart(pointer)) state_ = State::kDragging;
    return;
  }
  if (state_ != State::kDragging) return;
  if (!released) return ShowPreview(pointer.device);
  state_ = State::kIdle;
  // Dragging never reverts to pressed: a drag brought back to within one page unit of its start,
  // or released off the page, makes neither a click nor a rectangle.
  if (FarFromStart(pointer) && drag_)
    drag_(info_->page, OrderedRect(info_->start, info_->page.ToPage(pointer.device)));
}

}  // namespace vidadi
