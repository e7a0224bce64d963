/*
 * Runs the making of one comment from two points as a state machine fed by pointer events. Begin
 * stores the page, the clamped start and an optional preview in info_, then starts tracking; Step
 * turns pointer events into CreationEvents and gives Advance the constrained point. Points stay in
 * device space in info_ and become page points just before they are measured or handed to a
 * callback. Finish ends a run and tells finished_, Cancel ends it silently. Both empty info_,
 * which the other helpers read unchecked, so those may run only during a run.
 */
#include "handlers/tools/two_click_creator.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "ui/pageview/drag_point_rules.h"

namespace vidadi {

namespace {

bool ShiftHeld() { return (gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0; }

}  // namespace

CVXAnnotTool::TwoClickAnnotCreator::TwoClickAnnotCreator(CompleteProc complete,
                                                         FinishedProc finished,
                                                         PointConstraint constraint,
                                                         VerdCursor cursor)
    : complete_(std::move(complete)),
      finished_(std::move(finished)),
      constraint_(constraint),
      cursor_(cursor) {}

// Tracking was started with a reference to this object, so it has to end before the object goes.
CVXAnnotTool::TwoClickAnnotCreator::~TwoClickAnnotCreator() { PointerTrack::EndOwnedBy(this); }

void CVXAnnotTool::TwoClickAnnotCreator::Begin(const PagePointer& press) {
  // Tested before anything changes, so an unknown constraint leaves a creation already under way
  // as it was.
  if (constraint_ != PointConstraint::kInsidePage && constraint_ != PointConstraint::kEighths &&
      constraint_ != PointConstraint::kSquare)
    RaiseHostError(kErrBadIndex, "the creation has no known way to keep its points");
  PointerTrack::EndOwnedBy(this);  // a creation still under way gives up
  const CreationPage page(press);
  info_.emplace(CreationInfo{page, page.Clamp(press.device), std::nullopt,
                             preview_ ? std::make_unique<CreationPreview>(page) : nullptr});
  previous_ = press.device;
  eventMs_ = press.timeMs;
  const std::int32_t error = CatchHostError([&] {
    if (cursor_ != nullptr) gHost.verdView->SetCursor(cursor_);
    // Set before tracking starts, because Step answers false to any event that reaches an idle
    // creator.
    state_ = State::kFirstPress;
    TrackSteps(press.pageView, *this);
  });
  if (error != 0) Cancel();
  Reraise(error);
}

bool CVXAnnotTool::TwoClickAnnotCreator::Step(PointerKind kind, const PagePointer& at) {
  if (state_ == State::kIdle) return false;
  eventMs_ = at.timeMs;
  if (kind == PointerKind::kCancel) {
    Finish();
    return false;
  }
  CreationEvent event = CreationEvent::kNone;
  if (kind == PointerKind::kPress) event = CreationEvent::kPress;
  if (kind == PointerKind::kRelease) event = CreationEvent::kRelease;
  // The raw pointer is compared, not the clamped one. A repeated move at the same spot is dropped,
  // so Shift pressed with the pointer at rest takes effect at the next real event.
  if (kind == PointerKind::kMove && !(at.device == previous_)) event = CreationEvent::kMoved;
  previous_ = at.device;
  if (event == CreationEvent::kNone) return true;
  // A host error ends the creation too, and travels on.
  const std::int32_t error = CatchHostError([&] { Advance(event, Constrain(at.device)); });
  if (error != 0) Cancel();
  Reraise(error);
  return state_ != State::kIdle;
}

void CVXAnnotTool::TwoClickAnnotCreator::Cancel() {
  info_.reset();
  state_ = State::kIdle;
  PointerTrack::EndOwnedBy(this);  // the next press is a new one
}

DoublePoint CVXAnnotTool::TwoClickAnnotCreator::Constrain(const DoublePoint& pointer) const {
  DoublePoint point = info_->page.Clamp(pointer);
  // A point on the start gives no direction to snap to, so it is returned as it is.
  if (point == info_->start || constraint_ == PointConstraint::kInsidePage || !ShiftHeld())
    return point;
  point = constraint_ == PointConstraint::kSquare ? SquareFromAnchor(info_->start, point)
                                                  : NearestEighthFromAnchor(info_->start, point);
  // Snapping can push the point off the page again; staying on the page wins over the exact shape.
  return info_->page.Clamp(point);
}

bool CVXAnnotTool::TwoClickAnnotCreator::FarFromStart(const DoublePoint& pointer) const {
  const CreationPage& page = info_->page;
  // Measured in page space, so zoom does not change the threshold. With the start at (100, 100), a
  // pointer at (100.5, 100) is still a click, while (101, 100) is exactly 1.0 away and counts as
  // far.
  return page.ToPage(info_->start).DistanceTo(page.ToPage(pointer)) >= kMinDistance;
}

void CVXAnnotTool::TwoClickAnnotCreator::Advance(CreationEvent event, const DoublePoint& pointer) {
  switch (state_) {
    case State::kFirstPress:
      if (event == CreationEvent::kMoved) {
        if (!FarFromStart(pointer)) return;
        ShowPreview(pointer);
        state_ = State::kDragging;
      } else if (event == CreationEvent::kRelease && !FarFromStart(pointer)) {
        state_ = State::kWaiting;  // a click: the second click gives the end
      } else {
        // Reached by another press, or by a release far away with no far move before it: the run
        // ends without a comment.
        Finish();
      }
      return;
    case State::kDragging:
      if (event == CreationEvent::kMoved) return ShowPreview(pointer);
      if (event == CreationEvent::kRelease && FarFromStart(pointer)) Complete(pointer);
      Finish();
      return;
    case State::kWaiting:
      if (event == CreationEvent::kMoved) return ShowPreview(pointer);
      if (event == CreationEvent::kPress) {
        // The second press fixes nothing yet; its release gives the end, so the user can still
        // adjust the point while holding the button.
        state_ = State::kSecondPress;
      } else {
        Finish();
      }
      return;
    case State::kSecondPress:
      if (event == CreationEvent::kMoved) return ShowPreview(pointer);
      // Unlike a drag, this has no distance test, so complete_ must accept two points that are
      // equal.
      if (event == CreationEvent::kRelease) Complete(pointer);
      Finish();
      return;
    case State::kIdle:
      return;
  }
  RaiseHostError(kErrBadParameter, "the creation went into a state it cannot leave");
}

void CVXAnnotTool::TwoClickAnnotCreator::ShowPreview(const DoublePoint& pointer) {
  // The preview object is made in Begin only if a procedure was set by then, so call SetPreview
  // between runs, not during one.
  if (!preview_) return;
  const CreationPage& page = info_->page;
  const DoublePoint start = page.ToPage(info_->start);
  const DoublePoint current = page.ToPage(pointer);
  info_->preview->Update([&](CContentStreamWriter& writer) {
    if (!(current == start)) preview_(writer, start, current);
  });
}

void CVXAnnotTool::TwoClickAnnotCreator::Complete(const DoublePoint& end) {
  info_->end = end;
  const CreationPage& page = info_->page;
  complete_(page, page.ToPage(info_->start), page.ToPage(end));
}

void CVXAnnotTool::TwoClickAnnotCreator::Finish() {
  // The run is cleared before the callback, so finished_ finds an idle creator.
  state_ = State::kIdle;
  info_.reset();
  if (finished_) finished_();
}

}  // namespace vidadi
