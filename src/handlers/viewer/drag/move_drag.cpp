// Moving one annotation or a group with the pointer.
#include <functional>
#include <optional>
#include <utility>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "handlers/viewer/drag/annot_drags.h"
#include "handlers/viewer/drag/drag_feedback.h"
#include "handlers/viewer/drag/drag_geometry.h"
#include "handlers/viewer/pointer_track.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "string_ids.h"
#include "ui/pageview/page_view_drag.h"
#include "ui/pageview/page_view_space.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

struct MovePlace {
  std::int32_t page = -1;
  DoublePoint pagePoint;  // the pointer, pushed so that the group stays on its page
};

/// The move as the page view's events come; the document changes once,
/// at the release.
class MoveDragTrack : public PointerTrack {
 public:
  MoveDragTrack(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start,
                std::function<void(bool moved)> then)
      : annots_(std::move(annots)),
        pageView_(pageView),
        feedback_(pageView),
        startDevice_(start),
        startPage_(annots_.front()->GetPageIndex()),
        savedCursor_(gHost.verdView->GetCurrentCursor()),
        then_(std::move(then)) {
    startPoint_ = PageViewSpace(pageView_, startPage_).ToPage(start);
    for (std::size_t i = 0; i < annots_.size(); ++i) {
      FixedRect rect{};
      gHost.pdModel->GetAnnotRect(annots_[i]->GetAnnotHandle(), &rect);
      DoubleRect one;
      DoubleRectFromFixedRect(one, rect);
      one.Normalize();
      if (i == 0)
        bounds_ = one;
      else
        bounds_.UnionOf(one, bounds_);
    }
    startFrame_ = DeviceRectOfPageRect(pageView_, startPage_, bounds_);
  }

  ~MoveDragTrack() override {
    // A destructor must not raise; the drag ends with its view.
    Guarded(0, WarnOnError("end the move of comments", ""), [&] {
      End();
      return 0;
    });
  }

  /// Shows the group where it starts; the moves come as events.
  void Begin() {
    BeginPageViewDrag(pageView_);
    begun_ = true;
    UpdatePageViewDrag(pageView_, startFrame_);
  }

  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    if (kind == PointerKind::kCancel) {
      // Escape gives the move up: the group stays where it was, and the
      // release that ends the drag changes nothing.
      cancelled_ = true;
      End();
      return true;
    }
    if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
    if (!cancelled_) Follow(at.device);
    if (kind == PointerKind::kMove) return true;
    End();
    const bool moved = !cancelled_ && place_ && !(last_ == startDevice_);
    if (moved) Apply(*place_);
    if (then_) then_(moved);
    return false;
  }

  void OnDropped() override { End(); }

 private:
  void End() {
    if (!std::exchange(begun_, false)) return;
    feedback_.Clear();
    EndPageViewDrag(pageView_);
    gHost.verdView->SetCursor(savedCursor_);
  }

  void Follow(const DoublePoint& now) {
    if (now == pointer_) return;
    pointer_ = now;
    last_ = now;
    place_ = Clamp(now);
    const std::int32_t cursor = place_ ? kVerdCursorMove : kVerdCursorNoDrop;
    gHost.verdView->SetCursor(gHost.verdView->GetCursor(cursor));
    if (!place_) {
      feedback_.Clear();
      return;
    }
    DoubleRect moved = bounds_;
    moved.Offset(place_->pagePoint.x - startPoint_.x, place_->pagePoint.y - startPoint_.y);
    const DeviceRect frame = DeviceRectOfPageRect(pageView_, place_->page, moved);
    const DoublePoint offset{static_cast<double>(frame.left - startFrame_.left),
                             static_cast<double>(frame.top - startFrame_.top)};
    feedback_.ShowMoved(annots_, offset, frame);
    UpdatePageViewDrag(pageView_, frame);
  }

  std::optional<MovePlace> Clamp(const DoublePoint& device) const {
    const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView_, device.x, device.y);
    if (page < 0) return std::nullopt;
    const PageViewSpace space(pageView_, page);
    const ScopedPDPage held(gHost.pdModel->AcquirePage(
        gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_)), page));
    FixedRect box{};
    gHost.pdModel->GetPageBox(held.get(), &box);
    DoubleRect pageBox;
    DoubleRectFromFixedRect(pageBox, box);
    pageBox.Normalize();
    const auto at = ClampMoveToPage(pageBox, bounds_, startPoint_, space.ToPage(device));
    if (!at) return std::nullopt;
    return MovePlace{page, *at};
  }

  void Apply(const MovePlace& place) {
    const double dx = place.pagePoint.x - startPoint_.x;
    const double dy = place.pagePoint.y - startPoint_.y;
    const auto moveOne = [&](CPDAnnot& annot) {
      auto* handler =
          dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(annot.GetAnnotHandle()));
      if (handler != nullptr) handler->MoveAnnot(annot, place.page, dx, dy);
    };
    if (annots_.size() == 1) {
      moveOne(*annots_.front());
      return;
    }
    CPDAnnotFactory* factory = AnnotFactory();
    const PDDoc doc = annots_.front()->GetDocument();
    factory->BeginBatch(doc);
    const std::int32_t error = CatchHostError([&] {
      for (CPDAnnot* annot : annots_) moveOne(*annot);
    });
    const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKMOVE));
    const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKMOVE));
    factory->EndBatch(doc, undo.get(), redo.get(), false);
    Reraise(error);
  }

  std::vector<CPDAnnot*> annots_;
  VXPageView pageView_;
  DragFeedback feedback_;
  DoublePoint startDevice_;
  std::int32_t startPage_;
  VerdCursor savedCursor_;
  DoublePoint startPoint_;
  DoubleRect bounds_;
  DeviceRect startFrame_;
  std::function<void(bool moved)> then_;
  DoublePoint pointer_ = startDevice_;
  DoublePoint last_ = startDevice_;
  std::optional<MovePlace> place_;
  bool begun_ = false;
  bool cancelled_ = false;  // Escape was pressed
};

}  // namespace

bool MoveDrag(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start,
              std::function<void(bool moved)> then) {
  if (annots.empty()) return false;
  auto track = std::make_unique<MoveDragTrack>(std::move(annots), pageView, start, std::move(then));
  track->Begin();
  PointerTrack::Start(pageView, std::move(track));
  return true;
}

}  // namespace vidadi
