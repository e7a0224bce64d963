// Resizing by a corner or edge, and turning by the rotation handle.
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/drag/annot_drags.h"
#include "handlers/viewer/drag/drag_feedback.h"
#include "handlers/viewer/drag/drag_geometry.h"
#include "handlers/viewer/pointer_track.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_drag.h"
#include "ui/pageview/page_view_space.h"
#include "verd_tool_record.h"

namespace vidadi {

namespace {

// Reads the keys as they are at the moment of the call, not as they were at the press, so Shift
// can be pressed or let go during a drag.
bool ShiftHeld() { return (gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0; }

/// The page box of the annotation's page; kErrBadParameter without one.
DoubleRect PageBoxOf(CPDAnnot& annot) {
  // The page is held for the scope of this function, and the check comes before GetPageBox, which
  // needs a page to ask about.
  const ScopedPDPage page = annot.AcquirePage();
  if (!page) RaiseHostError(kErrBadParameter, "the comment is on no page");
  FixedRect box{};
  gHost.pdModel->GetPageBox(page.get(), &box);
  DoubleRect out;
  DoubleRectFromFixedRect(out, box);
  return out.Normalize();
}

DoubleRect RectOf(CPDAnnot& annot) {
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(annot.GetAnnotHandle(), &rect);
  DoubleRect out;
  DoubleRectFromFixedRect(out, rect);
  return out.Normalize();
}

// The corners run round the rectangle in order. ShowOutline joins neighbours and closes the ring,
// so another order would draw crossing diagonals.
std::vector<DoublePoint> Corners(const DoubleRect& r) {
  return {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
}

/// A drag of one annotation's box as the page view's events come: Follow
/// shows each pointer, Apply changes the annotation at the release. Escape
/// gives it up: the box stays as it was, and the release changes nothing.
class BoxDragTrack : public PointerTrack {
 public:
  BoxDragTrack(VXPageView pageView, std::function<void()> then)
      : pageView_(pageView), feedback_(pageView), then_(std::move(then)) {}
  ~BoxDragTrack() override {
    // A destructor must not raise; the drag ends with its view.
    Guarded(0, WarnOnError("end the drag of a box", ""), [&] {
      End();
      return 0;
    });
  }

  // The flag is set after BeginPageViewDrag has returned. If that call raises, End finds nothing
  // to undo.
  void Begin() {
    BeginPageViewDrag(pageView_);
    begun_ = true;
  }

  // A cancel clears the feedback but answers true, so the track stays until the button is
  // released. That release skips Follow and Apply, yet still runs then_ and is the one event
  // answered with false.
  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    if (kind == PointerKind::kCancel) {
      cancelled_ = true;
      End();
      return true;
    }
    if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
    // The release is followed like a move, so Apply works with the place where the button came up
    // even if no move was sent for it.
    if (!cancelled_) Follow(at.device);
    if (kind == PointerKind::kMove) return true;
    // The feedback is taken down before Apply changes the annotation, and then_ runs last so that
    // it sees the changed state.
    End();
    if (!cancelled_) Apply();
    if (then_) then_();
    return false;
  }
  // A dropped track only cleans up: neither Apply nor then_ runs.
  void OnDropped() override { End(); }

 protected:
  virtual void Follow(const DoublePoint& now) = 0;
  virtual void Apply() = 0;

  VXPageView pageView_;
  DragFeedback feedback_;

 private:
  void End() {
    // The exchange makes End work once per Begin. After a release or a cancel, the later call from
    // the destructor does nothing.
    if (!std::exchange(begun_, false)) return;
    feedback_.Clear();
    EndPageViewDrag(pageView_);
  }

  std::function<void()> then_;
  bool begun_ = false;
  bool cancelled_ = false;  // Escape was pressed
};

class ResizeTrack : public BoxDragTrack {
 public:
  // Members are initialized in the order of their declaration: page_ must precede space_, and
  // startRect_ must precede box_. The handler and the annotation are kept by reference, so both
  // have to outlive the drag.
  ResizeTrack(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
              const DoublePoint& start, std::int32_t part, std::function<void()> then)
      : BoxDragTrack(pageView, std::move(then)),
        handler_(handler),
        annot_(annot),
        part_(part),
        page_(annot.GetPageIndex()),
        startRect_(RectOf(annot)),
        pageBox_(PageBoxOf(annot)),
        space_(pageView, page_),
        box_(startRect_),
        pointer_(start) {}

  void Show() {
    UpdatePageViewDrag(pageView_, DeviceRectOfPageRect(pageView_, page_, startRect_));
    // The press counts as the first place of the pointer.
    Follow(pointer_);
  }

 private:
  void Follow(const DoublePoint& now) override {
    const bool keep = handler_.KeepsAspectRatio() || ShiftHeld();
    // Pressing or releasing Shift changes the box without any pointer travel, so the proportion
    // wish is compared too. first_ lets the call from Show through, whose pointer equals pointer_
    // already.
    if (!first_ && now == pointer_ && keep == kept_) return;
    first_ = false;
    pointer_ = now;
    kept_ = keep;
    // Each step starts from startRect_ and not from the last box, so rounding does not build up
    // and going back to the press undoes the change.
    box_ = ResizeBox(startRect_, part_, space_.ToPage(now), keep, pageBox_);
    DoubleRect shown = box_;
    shown.Normalize();
    feedback_.ShowOutline(page_, Corners(shown));
    UpdatePageViewDrag(pageView_, DeviceRectOfPageRect(pageView_, page_, shown));
  }

  void Apply() override {
    // A corner dragged past its opposite can leave the sides swapped. startRect_ was normalized by
    // RectOf, so the comparison is like with like, and an unchanged box causes no edit.
    box_.Normalize();
    if (box_ != startRect_) handler_.SetAnnotRect(annot_, box_);
  }

  CVXAnnotAnnotHandler& handler_;
  CPDAnnot& annot_;
  std::int32_t part_;
  std::int32_t page_;
  DoubleRect startRect_;
  DoubleRect pageBox_;
  PageViewSpace space_;
  DoubleRect box_;
  DoublePoint pointer_;
  bool kept_ = false;
  bool first_ = true;
};

class RotateTrack : public BoxDragTrack {
 public:
  RotateTrack(CPDAnnot& annot, VXPageView pageView, const DoublePoint& start,
              std::function<void()> then)
      : BoxDragTrack(pageView, std::move(then)),
        annot_(annot),
        page_(annot.GetPageIndex()),
        space_(pageView, page_),
        from_(space_.ToPage(start)),
        start_(start),
        pointer_(start) {
    annot.GetRotatedBounds(inner_, angle_);
    DoubleRectFromFixedRect(box_, inner_);
    box_.Normalize();
    centre_ = box_.GetCenter();
  }

  /// The outline as it stands at the press.
  void Show() { Follow(start_); }

 private:
  // Turns the corners of the unturned box about its centre by the full angle. With a box from
  // (0,0) to (4,2), centre (2,1) and 90 degrees, the corner (4,2) has dx 2 and dy 1 and lands on
  // (1,3).
  std::vector<DoublePoint> Turned(double degrees) const {
    const double radians = degrees * std::numbers::pi / 180;
    std::vector<DoublePoint> points = Corners(box_);
    for (DoublePoint& p : points) {
      const double dx = p.x - centre_.x;
      const double dy = p.y - centre_.y;
      p = {centre_.x + dx * std::cos(radians) - dy * std::sin(radians),
           centre_.y + dx * std::sin(radians) + dy * std::cos(radians)};
    }
    return points;
  }

  void Follow(const DoublePoint& now) override {
    const std::int16_t held = gHost.verdView->ModifierKeys();
    if (now == pointer_ && held == keys_) return;
    pointer_ = now;
    keys_ = held;
    const double delta = RotationDelta(from_, space_.ToPage(now), angle_, ShiftHeld());
    feedback_.ShowOutline(page_, Turned(angle_ + delta));
  }

  void Apply() override {
    // A press without travel changes nothing, even with Shift held, whatever delta RotationDelta
    // would give for it.
    if (pointer_ == start_) return;
    const double delta = RotationDelta(from_, space_.ToPage(pointer_), angle_, ShiftHeld());
    if (delta == 0) return;
    // The new angle is absolute and goes to whole degrees: 30 turned by 14.6 gives 44.6, stored as
    // 45.
    annot_.Rotate(inner_, static_cast<std::int16_t>(std::lround(angle_ + delta)));
  }

  CPDAnnot& annot_;
  std::int32_t page_;
  PageViewSpace space_;
  DoublePoint from_;
  DoublePoint start_;
  DoublePoint pointer_;
  FixedRect inner_{};
  std::int16_t angle_ = 0;
  DoubleRect box_;
  DoublePoint centre_;
  // The start value -1 differs from an ordinary key state, so the first Follow draws although the
  // pointer has not moved.
  std::int16_t keys_ = -1;
};

}  // namespace

void ResizeDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, std::int32_t part, std::function<void()> then) {
  auto track =
      std::make_unique<ResizeTrack>(handler, annot, pageView, start, part, std::move(then));
  // Begin comes before Show because Show already updates the page view's drag. Start then takes
  // ownership of the track, and this function returns while the button is still down.
  track->Begin();
  track->Show();
  PointerTrack::Start(pageView, std::move(track));
}

void RotateDrag(CPDAnnot& annot, VXPageView pageView, const DoublePoint& start,
                std::function<void()> then) {
  auto track = std::make_unique<RotateTrack>(annot, pageView, start, std::move(then));
  track->Begin();
  track->Show();
  PointerTrack::Start(pageView, std::move(track));
}

}  // namespace vidadi
