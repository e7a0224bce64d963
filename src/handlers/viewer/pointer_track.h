#pragma once
// Following the pointer after a press, as events: a drag or a creation
// that a click callback begins is a PointerTrack, which the page view
// calls for each move, press and release until it says it is done. No
// callback waits for the mouse. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/geometry/double_point.h"
#include "verd_pointer_tracker.h"

namespace vidadi {

/// A pointer event with the page under it, as the page view worked it out.
struct PagePointer {
  VXPageView pageView = nullptr;
  DoublePoint device;
  std::int32_t page = -1;  // -1: between pages
  DoublePoint onPage;      // in that page's space
  std::int16_t modifiers = 0;
  std::int16_t clicks = 1;
  std::uint64_t timeMs = 0;

  static PagePointer FromEvent(const VerdPointerEvent& event);
  /// A press that came without its page (a DoClick): asks the host once.
  static PagePointer AskHost(VXPageView pageView, double x, double y, std::int16_t modifiers,
                             std::int16_t clicks);
  bool overPage() const { return page >= 0; }
};

using PointerKind = VerdPointerKind;

class PointerTrack {
 public:
  PointerTrack() = default;
  virtual ~PointerTrack() = default;
  PointerTrack(const PointerTrack&) = delete;
  PointerTrack& operator=(const PointerTrack&) = delete;

  /// One event; true to go on, false when done. A host error ends the
  /// track (it is shown, and OnDropped is called to tidy up).
  virtual bool OnPointer(PointerKind kind, const PagePointer& at) = 0;
  /// The track ends without its last event: the view closed, another
  /// track took the pointer, or a host error. Nothing may be made now.
  virtual void OnDropped() {}

  /// Hands the page view's pointer to the track until it is done. The
  /// track is kept here meanwhile; `owner` (may be null) names who may
  /// end it early with EndOwnedBy.
  static void Start(VXPageView pageView, std::unique_ptr<PointerTrack> track,
                    const void* owner = nullptr);
  /// Ends the track `owner` started, if it still runs, telling it
  /// OnDropped (a tool or creator going away).
  static void EndOwnedBy(const void* owner);
  /// Whether a track runs now.
  static bool Running();
  /// Whether an event is being handed to the track now.
  static bool InCall();
};

/// A track that hands each event to a state machine's Step (true while it
/// goes on) and tells its Cancel when the pointer is taken away.
template <typename Machine>
class StepTrack : public PointerTrack {
 public:
  explicit StepTrack(Machine& machine) : machine_(machine) {}
  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    return machine_.Step(kind, at);
  }
  void OnDropped() override { machine_.Cancel(); }

 private:
  Machine& machine_;
};

/// Waits for the button to come up, then does what the press began (a
/// text selection the host follows meanwhile, a dialog that must not take
/// the press). Escape does not stop it; a dropped track does nothing.
class ReleaseTrack : public PointerTrack {
 public:
  explicit ReleaseTrack(std::function<void()> then) : then_(std::move(then)) {}
  bool OnPointer(PointerKind kind, const PagePointer&) override {
    if (kind != PointerKind::kRelease) return true;
    then_();
    return false;
  }
  /// Follows the press in the page view until its release.
  static void Start(VXPageView pageView, std::function<void()> then, const void* owner) {
    PointerTrack::Start(pageView, std::make_unique<ReleaseTrack>(std::move(then)), owner);
  }

 private:
  std::function<void()> then_;
};

/// Starts a StepTrack for the machine, owned by it.
template <typename Machine>
void TrackSteps(VXPageView pageView, Machine& machine) {
  PointerTrack::Start(pageView, std::make_unique<StepTrack<Machine>>(machine), &machine);
}

}  // namespace vidadi
