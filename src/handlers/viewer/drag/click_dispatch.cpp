/*
 * Decides what a press on an annotation does: change the selection, start a drag, open the note,
 * or nothing. DoClick runs PrepareClick first, which settles clicks of other tools and moves of a
 * multiple selection. What remains goes to DragAnnot, which picks the drag by the part hit. The
 * selection update is passed along as a callback and runs when the drag is over, or at once if
 * none begins. Handle sets are dropped and rebuilt along the way so that they match the selection.
 */
#include "handlers/viewer/drag/click_dispatch.h"

#include <functional>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/drag/annot_drags.h"
#include "handlers/viewer/handles/annot_hit_test.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

// Bits outside this mask do not count as selection modifiers: 0x8 & 0x7 is 0, so such a click
// selects like a plain one, while 0x4 toggles.
constexpr std::int16_t kSelectionModifiers = 0x7;

// Set while the first stage of a click changed the selection itself.
bool gClickSelected = false;

/// The active tool's type; the host's own tools (Select, Hand) count as Select.
SXAtom ActiveToolType() {
  VerdToolRecord* record = gHost.verdView->GetActiveTool();
  return record != nullptr ? gHost.verdView->ToolType(record) : host_names::gSelect.Get();
}

// Without a comment access object there is nobody to refuse, so the move is allowed.
bool MayMove(CPDAnnot& annot) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab == nullptr ||
         collab->CanPerformOperationOnAnnot(annot.GetDocument(), AnnotOperation::kModify, &annot);
}

}  // namespace

void PrepareClick(CVXAnnotAnnotHandler& handler, PDAnnot annot, VXPageView pageView,
                  const VerdClickRecord& click, bool& handled, bool& proceed) {
  handled = false;
  proceed = false;
  const SXAtom tool = ActiveToolType();
  if (!IsAnnotToolName(tool)) return;
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  // The error is caught so that gClickSelected is reset on every path, and only then raised again.
  // A flag left set would make later selection updates return early.
  const std::int32_t error = CatchHostError([&] {
    if (gHost.verdView->AnnotSelectionCount(doc) > 1) {
      // A plain press on a member of the selection leaves it alone, so with three selected all
      // three move together. A modifier, or a press on a fourth, changes the selection first, and
      // the move takes what it then holds.
      if (click.modifiers != 0 || !gHost.verdView->IsAnnotInSelection(pageView, annot)) {
        UpdateSelectionOnClick(click.modifiers, doc, annot, click.clickCount);
        // Set after the call, because UpdateSelectionOnClick returns at once while the flag is on.
        gClickSelected = true;
      }
      handled = MoveSelectedAnnots(pageView, click.x, click.y);
      proceed = !handled;
    } else {
      proceed = handler.AcceptsClick(tool, pageView, click.x, click.y);
    }
  });
  gClickSelected = false;
  Reraise(error);
}

void UpdateSelectionOnClick(std::int16_t modifiers, VXDoc doc, PDAnnot annot,
                            std::int16_t clickCount) {
  if (gClickSelected) return;
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  if (pageView == nullptr) return;
  if ((modifiers & kSelectionModifiers) == 0) {
    // The handles of what is no longer selected go with it.
    DropSelectedHandleSets(doc);
    gHost.verdView->ClearAnnotSelection(doc);
    // A selected annotation clicked twice with a modifier is removed by the call with clickCount 1
    // and added back by the one with clickCount 2.
    gHost.verdView->AddAnnotToSelection(pageView, annot);
  } else if (clickCount >= 2 || !gHost.verdView->IsAnnotInSelection(pageView, annot)) {
    gHost.verdView->AddAnnotToSelection(pageView, annot);
  } else {
    if (CPDAnnot* found = WrappedAnnot(annot)) DropHandleSet(*found);
    gHost.verdView->RemoveAnnotFromSelection(pageView, annot);
  }
  RebuildSelectedHandleSets(doc);
}

void DragAnnot(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, const VerdClickRecord& click,
               VXPageView pageView, std::function<void()> then) {
  const DoublePoint start{click.x, click.y};
  AnnotHit hit;
  std::vector<DoublePoint> others;
  // Parts other than a vertex, the body, the rotation handle or a box part begin no drag. This
  // check is also what lets the last branch below take the part for a corner or edge.
  const bool movable = HitTestAnnot(handler, annot, pageView, start, hit, &others) &&
                       (hit.part == kHitVertex || hit.part == kHitBody ||
                        hit.part == kHitRotation || IsBoxPart(hit.part));
  if (!movable) {
    if (then) then();
    return;
  }
  // A body hit that is no grab moves the whole annotation; one with a grab drags the anchor point
  // like a handle, without snapping or other points.
  if (hit.part == kHitBody && !hit.grab) {
    MoveDrag({&annot}, pageView, start, [then](bool) {
      if (then) then();
    });
    return;
  }
  // The handles would stay at their old places during the drag. In DoClick the callback brings
  // them back through RebuildSelectedHandleSets.
  DropHandleSet(annot);
  if (hit.part == kHitVertex)
    HandleDrag(handler, annot, pageView, start, hit.pagePoint, hit.snaps, others, std::move(then));
  else if (hit.part == kHitBody)
    HandleDrag(handler, annot, pageView, start, hit.pagePoint, false, {}, std::move(then));
  else if (hit.part == kHitRotation)
    RotateDrag(annot, pageView, start, std::move(then));
  else
    ResizeDrag(handler, annot, pageView, start, hit.part, std::move(then));
}

bool MoveSelectedAnnots(VXPageView pageView, double x, double y) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const std::int32_t count = gHost.verdView->AnnotSelectionCount(doc);
  if (count == 0) return false;
  std::vector<CPDAnnot*> annots;
  bool movable = true;
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot handle = gHost.verdView->AnnotSelectionAt(doc, i);
    auto* handler = dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(handle));
    // One annotation with a foreign handler or none ends the attempt with false, and PrepareClick
    // then lets the click proceed. One that merely may not move gives true below, which ends the
    // click with no move.
    if (handler == nullptr) return false;
    CPDAnnot* annot = WrappedAnnot(handle);
    movable = movable && handler->CanGroup() && annot != nullptr && MayMove(*annot);
    if (annot != nullptr) annots.push_back(annot);
  }
  if (!movable) return true;
  // The list is captured by copy since the callback runs after this function has returned. The
  // pointers in it must stay valid until the release.
  MoveDrag(annots, pageView, {x, y}, [annots](bool moved) {
    if (!moved) return;
    for (CPDAnnot* annot : annots) {
      DropHandleSet(*annot);
      if (auto* handler = dynamic_cast<CVXAnnotAnnotHandler*>(
              CVXAnnotHandler::FromAnnot(annot->GetAnnotHandle())))
        BuildAnnotHandleSet(*handler, *annot);
    }
  });
  return true;
}

bool CVXAnnotAnnotHandler::DoClick(PDAnnot annot, VXPageView pageView,
                                   const VerdClickRecord* click) {
  if (click == nullptr) RaiseHostError(kErrBadParameter, "a click without its record");
  bool handled = false;
  bool proceed = false;
  PrepareClick(*this, annot, pageView, *click, handled, proceed);
  if (!proceed) return handled;
  if (click->clickCount == 2) {
    // The second press of a double click opens or closes the note.
    Open(annot, pageView);
    return true;
  }
  CPDAnnot* found = WrappedAnnot(annot);
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const std::int16_t modifiers = click->modifiers;
  const std::int16_t clicks = click->clickCount;
  // The selection follows the click once any drag it began is over.
  auto select = [doc, annot, modifiers, clicks] {
    UpdateSelectionOnClick(modifiers, doc, annot, clicks);
  };
  // An annotation that may not be moved, or has no wrapper, can still be selected.
  if (found != nullptr && MayMove(*found)) {
    DragAnnot(*this, *found, *click, pageView, select);
  } else {
    select();
  }
  return true;
}

}  // namespace vidadi
