// The page view's pointer after a press that a plug-in (or the text
// selection) follows: each event goes to the follower and the tracker as it
// comes, with the page under it worked out here once.
#include <utility>

#include "host/guard/event_guard.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/pointer/held_keys.h"

namespace verdant {

void PageCanvas::TrackPointer(VerdPointerTracker* tracker) {
  if (tracker == nullptr || tracker->size != sizeof(VerdPointerTracker) ||
      tracker->OnPointer == nullptr)
    RaiseError(kErrBadParameter, "following the pointer: the tracker is null or of another size");
  if (tracker_ != nullptr && tracker_ != tracker) DropTracker();
  tracker_ = tracker;
}

bool PageCanvas::EndPointerTracking(VerdPointerTracker* tracker) {
  if (tracker == nullptr || tracker_ != tracker) return false;
  tracker_ = nullptr;
  return true;
}

void PageCanvas::FollowPointer(PointerFollower follower) { follower_ = std::move(follower); }

void PageCanvas::DropTracker() {
  follower_ = nullptr;
  VerdPointerTracker* held = std::exchange(tracker_, nullptr);
  if (held == nullptr || held->Dropped == nullptr) return;
  RunGuarded(this, "The tool failed", [&] { held->Dropped(held); });
}

bool PageCanvas::DeliverPointer(VerdPointerKind kind, const ToolPointer& pointer,
                                std::uint64_t timeMs) {
  if (!tracking()) return false;
  // A menu or dialog that the tracker shows runs its own loop: what the
  // pointer does meanwhile is not the tracker's.
  if (delivering_) return true;
  delivering_ = true;
  const double x = pointer.view.x();
  const double y = pointer.view.y();
  if (follower_) {
    PointerFollower follower = follower_;
    bool more = false;
    RunGuarded(this, "The text selection failed", [&] { more = follower(kind, x, y); });
    if (!more) follower_ = nullptr;
  }
  if (VerdPointerTracker* held = tracker_) {
    VerdPointerEvent event{};
    event.size = sizeof(VerdPointerEvent);
    event.kind = kind;
    event.pageView = handle();
    event.x = x;
    event.y = y;
    event.page = pointer.page;
    if (pointer.page >= 0) {
      const auto onPage = DeviceToPagePoint(pointer.page, x, y);
      event.pageX = onPage[0];
      event.pageY = onPage[1];
    }
    event.modifiers = ModifierBits(pointer.modifiers);
    event.clickCount = static_cast<std::int16_t>(pointer.clicks);
    event.timeMs = timeMs;
    bool more = false;
    RunGuarded(this, "The tool failed", [&] { more = held->OnPointer(held, &event); });
    if (!more && tracker_ == held) tracker_ = nullptr;
  }
  delivering_ = false;
  // What the tracker changes it repaints itself; once it is done, the view
  // is drawn afresh as after any click.
  if (!tracking()) viewport()->update();
  return true;
}

}  // namespace verdant
