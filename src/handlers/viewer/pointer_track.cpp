#include "handlers/viewer/pointer_track.h"

#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/viewer_report.h"

namespace vidadi {

namespace {

/// The one track that holds the pointer, and the record the host calls.
struct Held {
  VerdPointerTracker record{};
  std::unique_ptr<PointerTrack> track;
  const void* owner = nullptr;
  bool inCall = false;         // OnPointer or OnDropped of the track runs
  bool ending = false;         // ended during that call: free it after
  bool droppedInCall = false;  // the host dropped it during that call: tidy up after
};

Held& TheHeld() {
  static Held held;
  return held;
}

/// Frees the track; once a call on it has returned, never inside one.
void Release(Held& held) {
  if (held.inCall) {
    held.ending = true;
    return;
  }
  std::unique_ptr<PointerTrack> gone = std::move(held.track);
  held.owner = nullptr;
  held.ending = false;
}

void DropInto(Held& held) {
  if (held.track == nullptr) return;
  held.inCall = true;
  // Tidying up after a drag that will not finish; its errors have nowhere
  // better to go than the user.
  Guarded(0, &ReportErrorToUser, [&] {
    held.track->OnDropped();
    return 0;
  });
  held.inCall = false;
  held.ending = false;
  Release(held);
}

bool OnPointer(VerdPointerTracker* record, const VerdPointerEvent* event) {
  Held& held = TheHeld();
  if (record != &held.record || held.track == nullptr || event == nullptr ||
      event->size != sizeof(VerdPointerEvent))
    return false;
  if (held.inCall) return true;  // an event inside the track's own call waits for none
  const PagePointer at = PagePointer::FromEvent(*event);
  PointerTrack* track = held.track.get();
  held.inCall = true;
  bool failed = true;
  const bool more = Guarded(false, &ReportErrorToUser, [&] {
    const bool goOn = track->OnPointer(event->kind, at);
    failed = false;
    return goOn;
  });
  held.inCall = false;
  if (failed || std::exchange(held.droppedInCall, false)) {
    DropInto(held);
    return false;
  }
  if (more && !held.ending) return true;
  held.ending = false;
  Release(held);
  return false;
}

void OnDropped(VerdPointerTracker* record) {
  Held& held = TheHeld();
  if (record != &held.record) return;
  if (held.inCall) {
    held.droppedInCall = true;  // the track's own call is still under way
    return;
  }
  DropInto(held);
}

/// A release where the pointer is now, as the page view would report it.
VerdPointerEvent ReleaseNow(VXPageView pageView) {
  double x = 0, y = 0;
  gHost.verdView->GetMousePosition(pageView, &x, &y);
  const PagePointer at = PagePointer::AskHost(pageView, x, y, gHost.verdView->ModifierKeys(), 1);
  VerdPointerEvent event{};
  event.size = sizeof(VerdPointerEvent);
  event.kind = VerdPointerKind::kRelease;
  event.pageView = pageView;
  event.x = x;
  event.y = y;
  event.page = at.page;
  event.pageX = at.onPage.x;
  event.pageY = at.onPage.y;
  event.modifiers = at.modifiers;
  event.clickCount = 1;
  return event;
}

}  // namespace

PagePointer PagePointer::FromEvent(const VerdPointerEvent& event) {
  PagePointer at;
  at.pageView = event.pageView;
  at.device = {event.x, event.y};
  at.page = event.page;
  at.onPage = {event.pageX, event.pageY};
  at.modifiers = event.modifiers;
  at.clicks = event.clickCount;
  at.timeMs = event.timeMs;
  return at;
}

PagePointer PagePointer::AskHost(VXPageView pageView, double x, double y, std::int16_t modifiers,
                                 std::int16_t clicks) {
  PagePointer at;
  at.pageView = pageView;
  at.device = {x, y};
  at.modifiers = modifiers;
  at.clicks = clicks;
  at.page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (at.page >= 0)
    gHost.verdView->DevicePointToPage(pageView, at.page, x, y, &at.onPage.x, &at.onPage.y);
  return at;
}

void PointerTrack::Start(VXPageView pageView, std::unique_ptr<PointerTrack> track,
                         const void* owner) {
  Held& held = TheHeld();
  // A track's own call cannot hand the pointer on: the host is still
  // delivering to it.
  if (held.inCall)
    RaiseHostError(kErrGeneral, "a pointer track cannot start another while it handles an event");
  if (held.track != nullptr) {
    // One pointer, one track: the one before gives up, and the host
    // forgets it before it hears of the new one.
    gHost.verdView->EndPointerTracking(&held.record);
    DropInto(held);
  }
  held.record = VerdPointerTracker{sizeof(VerdPointerTracker), &vidadi::OnPointer,
                                   &vidadi::OnDropped, nullptr};
  held.track = std::move(track);
  held.owner = owner;
  const std::int32_t error =
      CatchHostError([&] { gHost.verdView->TrackPointer(pageView, &held.record); });
  if (error != 0) {
    held.track.reset();
    held.owner = nullptr;
    Reraise(error);
  }
  // A press handed on after the button came up (by other code, not a
  // hand): the release is known already, where the pointer last was.
  if (gHost.verdView->IsMouseStillDown()) return;
  const VerdPointerEvent release = ReleaseNow(pageView);
  if (!vidadi::OnPointer(&held.record, &release)) gHost.verdView->EndPointerTracking(&held.record);
}

void PointerTrack::EndOwnedBy(const void* owner) {
  Held& held = TheHeld();
  if (held.track == nullptr || owner == nullptr || held.owner != owner) return;
  gHost.verdView->EndPointerTracking(&held.record);
  if (held.inCall) {
    held.ending = true;
    return;
  }
  DropInto(held);
}

bool PointerTrack::InCall() { return TheHeld().inCall; }

bool PointerTrack::Running() { return TheHeld().track != nullptr && !TheHeld().ending; }

}  // namespace vidadi
