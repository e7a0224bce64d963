// Dragging one handle of an annotation (a line's end, a vertex, a grab area).
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/creation_preview.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/drag/annot_drags.h"
#include "handlers/viewer/drag/drag_feedback.h"
#include "handlers/viewer/pointer_track.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_constraints.h"
#include "ui/pageview/page_view_drag.h"
#include "ui/pageview/page_view_space.h"

namespace vidadi {

namespace {

// Snap modes of GetHandleSnapMode.
constexpr std::int32_t kSnapNone = 0;
constexpr std::int32_t kSnapEighths = 1;
constexpr std::int32_t kSnapAxis = 2;

}  // namespace

namespace {

/// The handle's drag as the page view's events come.
class HandleDragTrack : public PointerTrack {
 public:
  HandleDragTrack(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                  const DoublePoint& start, const DoublePoint& handlePoint, bool snaps,
                  std::vector<DoublePoint> otherPoints, std::function<void()> then)
      : handler_(handler),
        annot_(annot),
        pageView_(pageView),
        page_(annot.GetPageIndex()),
        space_(pageView, page_),
        mode_(snaps ? handler.GetHandleSnapMode(annot) : kSnapNone),
        handlePoint_(handlePoint),
        current_(handlePoint),
        pointer_(start),
        others_(std::move(otherPoints)),
        feedback_(pageView),
        then_(std::move(then)) {
    if ((mode_ == kSnapEighths || mode_ == kSnapAxis) &&
        annot.GetSubtype() == pdf_names::gLine.Get() && !others_.empty())
      anchor_ = space_.ToDevice(others_.front());
    // The handler's look of the dragged shape, when it has one; else a
    // line from the first other handle.
    look_.emplace(CreationPage(pageView, start));
  }

  ~HandleDragTrack() override {
    // A destructor must not raise; the drag ends with its view.
    Guarded(0, WarnOnError("end the drag of a handle", ""), [&] {
      End();
      return 0;
    });
  }

  void Begin() {
    BeginPageViewDrag(pageView_);
    begun_ = true;
  }

  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    if (kind == PointerKind::kCancel) {
      // Put back; the drag still ends at the release, changing nothing.
      cancelled_ = true;
      feedback_.Clear();
      look_.reset();
      current_ = handlePoint_;
      return true;
    }
    if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
    if (!cancelled_) Follow(at.device);
    if (kind == PointerKind::kMove) return true;
    End();
    if (!(current_ == handlePoint_))
      handler_.MoveHandle(annot_, pageView_, FixedPointFromDoublePoint(handlePoint_),
                          FixedPointFromDoublePoint(current_));
    if (then_) then_();
    return false;
  }

  void OnDropped() override { End(); }

 private:
  void End() {
    if (!std::exchange(begun_, false)) return;
    feedback_.Clear();
    look_.reset();
    EndPageViewDrag(pageView_);
  }

  void Follow(DoublePoint now) {
    if (now == pointer_) return;
    pointer_ = now;
    if (mode_ == kSnapEighths)
      ConstrainDragPoint45(pageView_, anchor_, now);
    else if (mode_ == kSnapAxis)
      ConstrainDragPointAxis(pageView_, anchor_, now);
    else
      ClampAndSnapPoint(pageView_, now);
    current_ = space_.ToPage(now);
    look_->Update([&](CContentStreamWriter& writer) {
      handler_.DrawHandleDragPreview(annot_, FixedPointFromDoublePoint(handlePoint_), writer,
                                     FixedPointFromDoublePoint(current_));
    });
    if (look_->shown()) return;
    std::vector<DoublePoint> outline{current_};
    if (!others_.empty()) outline.insert(outline.begin(), others_.front());
    feedback_.ShowOutline(page_, outline);
  }

  CVXAnnotAnnotHandler& handler_;
  CPDAnnot& annot_;
  VXPageView pageView_;
  std::int32_t page_;
  PageViewSpace space_;
  std::int32_t mode_;
  DoublePoint anchor_;
  DoublePoint handlePoint_;
  DoublePoint current_;
  DoublePoint pointer_;
  std::vector<DoublePoint> others_;
  DragFeedback feedback_;
  std::optional<CreationPreview> look_;
  std::function<void()> then_;
  bool begun_ = false;
  bool cancelled_ = false;
};

}  // namespace

void HandleDrag(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                const DoublePoint& start, const DoublePoint& handlePoint, bool snaps,
                const std::vector<DoublePoint>& otherPoints, std::function<void()> then) {
  const ScopedPDPage held = annot.AcquirePage();
  if (!held) RaiseHostError(kErrBadParameter, "the comment is on no page");
  auto track = std::make_unique<HandleDragTrack>(handler, annot, pageView, start, handlePoint,
                                                 snaps, otherPoints, std::move(then));
  track->Begin();
  PointerTrack::Start(pageView, std::move(track));
}

}  // namespace vidadi
