// Moving one annotation or a group with the pointer.
#include <optional>

#include "annot_drags.h"
#include "drag_feedback.h"
#include "drag_geometry.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "page_view_drag.h"
#include "page_view_space.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "string_ids.h"
#include "text_string.h"
#include "verd_cursors.h"
#include "vx_annot_annot_handler.h"
#include "vx_annot_handler.h"

namespace vidadi {

namespace {

struct MovePlace {
  std::int32_t page = -1;
  DoublePoint pagePoint;  // the pointer, pushed so that the group stays on its page
};

class MoveDragLoop {
 public:
  MoveDragLoop(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start)
      : annots_(std::move(annots)),
        pageView_(pageView),
        feedback_(pageView),
        startDevice_(start),
        startPage_(annots_.front()->GetPageIndex()),
        savedCursor_(gHost.verdView->GetCurrentCursor()) {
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

  /// True when the group moved.
  bool Run() {
    BeginPageViewDrag(pageView_);
    const std::int32_t error = CatchHostError([&] { Track(); });
    feedback_.Clear();
    EndPageViewDrag(pageView_);
    gHost.verdView->SetCursor(savedCursor_);
    Reraise(error);
    if (!place_ || last_ == startDevice_) return false;
    Apply(*place_);
    return true;
  }

 private:
  void Track() {
    UpdatePageViewDrag(pageView_, startFrame_);
    DoublePoint pointer = startDevice_;
    // The position after the last poll counts too: the release may come
    // before the pointer was read at its last place.
    for (bool down = true; down;) {
      down = gHost.verdView->IsMouseStillDown();
      DoublePoint now;
      gHost.verdView->GetMousePosition(pageView_, &now.x, &now.y);
      if (now == pointer) continue;
      pointer = now;
      last_ = now;
      place_ = Clamp(now);
      const std::int32_t cursor = place_ ? kVerdCursorMove : kVerdCursorNoDrop;
      gHost.verdView->SetCursor(gHost.verdView->GetCursor(cursor));
      if (!place_) {
        feedback_.Clear();
        continue;
      }
      DoubleRect moved = bounds_;
      moved.Offset(place_->pagePoint.x - startPoint_.x, place_->pagePoint.y - startPoint_.y);
      const DeviceRect frame = DeviceRectOfPageRect(pageView_, place_->page, moved);
      const DoublePoint offset{static_cast<double>(frame.left - startFrame_.left),
                               static_cast<double>(frame.top - startFrame_.top)};
      feedback_.ShowMoved(annots_, offset, frame);
      UpdatePageViewDrag(pageView_, frame);
    }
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
  DoublePoint last_ = startDevice_;
  std::optional<MovePlace> place_;
};

}  // namespace

bool MoveDrag(std::vector<CPDAnnot*> annots, VXPageView pageView, const DoublePoint& start) {
  if (annots.empty()) return false;
  MoveDragLoop loop(std::move(annots), pageView, start);
  return loop.Run();
}

}  // namespace vidadi
