// The shared handler's cursor choice and point-in-annotation test, on the
// hit test of its handles and body.
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/annot_view_facts.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "handlers/viewer/handles/annot_hit_test.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyAnnotFlag = 0x40;  // the PDF annotation flag ReadOnly

/// The active tool's type; the host's own tools (Select, Hand) count as Select.
SXAtom ActiveToolType() {
  VerdToolRecord* record = gHost.verdView->GetActiveTool();
  return record != nullptr ? gHost.verdView->ToolType(record) : host_names::gSelect.Get();
}

/// The cursor over any annotation of a multiple selection.
VerdCursor MultipleSelectionCursor(VXDoc doc) {
  const std::int32_t count = gHost.verdView->AnnotSelectionCount(doc);
  for (std::int32_t i = 0; i < count; ++i) {
    CPDAnnot* annot = WrappedAnnot(gHost.verdView->AnnotSelectionAt(doc, i));
    if (annot != nullptr && annot->IsTextMarkup())
      return gHost.verdView->GetCursor(kVerdCursorPointer);
  }
  return gHost.verdView->GetCursor(kVerdCursorMove);
}

}  // namespace

bool CVXAnnotAnnotHandler::AdjustCursor(PDAnnot annot, VXPageView pageView,
                                        const VerdPointRecord* point) {
  const SXAtom tool = ActiveToolType();
  if (!IsAnnotToolName(tool)) return false;
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  if (gHost.verdView->AnnotSelectionCount(doc) > 1) {
    SetAnnotCursor(kNullAtom, annot, 0, MultipleSelectionCursor(doc));
    return true;
  }
  if (!AcceptsClick(tool, pageView, point->x, point->y)) return false;
  CPDAnnot* found = WrappedAnnot(annot);
  AnnotHit hit;
  if (found == nullptr || !HitTestAnnot(*this, *found, pageView, {point->x, point->y}, hit))
    return false;
  if (hit.cursor != nullptr) gHost.verdView->SetCursor(hit.cursor);
  return true;
}

bool CVXAnnotAnnotHandler::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  // A read-only comment does not interact with the user at all.
  if ((gHost.pdModel->AnnotFlags(annot) & kReadOnlyAnnotFlag) != 0) return false;
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr) return false;
  if (!FilterDrawsAnnot(*found)) return false;
  // A selected one answers for its handles and outline too, but only
  // there: the host asks every annotation of the page about every press.
  if (gHost.verdView->IsAnnotInSelection(pageView, annot)) {
    AnnotHit hit;
    return HitTestAnnot(*this, *found, pageView, {x, y}, hit);
  }
  return IsNearAnnot(*found, pageView, {x, y});
}

void CVXAnnotAnnotHandler::BuildHandles(CPDAnnot&, std::vector<AnnotHandle>&, HandlePage&) {}

}  // namespace vidadi
