/*
 * Joins the two halves of the pencil, the comment handler and the drawing tool, at the points
 * where both have a say. The constructor registers the handler before the tool. IsErasing is read
 * from the modifier keys at each press, so the shared DoClick picks between pen and eraser stroke
 * by stroke.
 */
#include "handlers/ink/vx_ink.h"

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/tools/creation_page.h"
#include "handlers/viewer/handles/box_handles.h"
#include "verd_cursors.h"

namespace vidadi {

CVXInk::CVXInk() {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXInk::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_INK);
}

void CVXInk::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) {
  BuildBoxHandles(annot, BoxHandleKinds{.corners = true, .edges = false, .rotation = false}, page,
                  handles);
}

bool CVXInk::AdjustCursor(VXPageView pageView, double x, double y) {
  // The cursor follows the move being handled, on the events' clock.
  if (!IsInkContinuation(CreationPage(pageView, {x, y}), gHost.verdView->LastPointerEventTime()))
    return CVXInkToolBase::AdjustCursor(pageView, x, y);
  const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair);
  if (cursor == nullptr) return false;
  gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXInk::IsErasing() { return (gHost.verdView->ModifierKeys() & kEraseModifiers) != 0; }

// Both bases have their own OnWillDelete; without the second call the tool's pointer to the last
// comment would outlive it.
void CVXInk::OnWillDelete(CPDAnnot* annot) {
  CVXNearShapeHandler::OnWillDelete(annot);
  CVXInkToolBase::OnWillDelete(annot);
}

CVXEraseInk::CVXEraseInk() { Register(); }

}  // namespace vidadi
