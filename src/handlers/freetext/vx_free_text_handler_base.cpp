/*
 * Gives the FreeText kinds their common behaviour as comments on a page. Most methods first ask
 * whether the comment is being edited in the given view; if so they step back and leave drawing
 * and clicks to the editor, otherwise they pass on to the general annotation handler. Typing
 * starts in EditAt, which hands the stored rectangle and the kind's own wrapping choice to
 * BeginTextEdit.
 */
#include "handlers/freetext/vx_free_text_handler_base.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/drag/click_dispatch.h"
#include "handlers/viewer/handles/box_handles.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

bool BeingEdited(VXPageView pageView, PDAnnot annot) {
  // A call without a page view counts as not being edited, and the host is then not asked.
  return pageView != nullptr && gHost.textServices->IsAnnotBeingEdited(pageView, annot);
}

}  // namespace

CVXFreeTextHandlerBase::CVXFreeTextHandlerBase(VerdCursorId cursor) : CVXFreeTextToolPart(cursor) {
  // A FreeText shows its text itself: no status icon for having one.
  SetStatusIconMask(statusIconMask() & ~kStatusContents);
}

bool CVXFreeTextHandlerBase::DoClick(PDAnnot annot, VXPageView pageView,
                                     const VerdClickRecord* click) {
  if (click == nullptr) RaiseHostError(kErrBadParameter, "a click without its record");
  // Only the second press of a double click goes on to typing; a single click selects and drags as
  // for other comments.
  if (click->clickCount < 2) return CVXAnnotAnnotHandler::DoClick(annot, pageView, click);
  bool handled = false;
  bool proceed = false;
  PrepareClick(*this, annot, pageView, *click, handled, proceed);
  // When the shared preparation says not to proceed, its own verdict is the answer and no edit
  // starts.
  if (!proceed) return handled;
  if (CPDAnnot* found = WrappedAnnot(annot)) EditAt(pageView, *found, click->x, click->y);
  return true;
}

bool CVXFreeTextHandlerBase::DoRightClick(PDAnnot annot, VXPageView pageView,
                                          const VerdClickRecord* click) {
  // True reports the click as handled, so that no menu opens over the editor.
  if (BeingEdited(pageView, annot)) return true;
  return CVXAnnotAnnotHandler::DoRightClick(annot, pageView, click);
}

void CVXFreeTextHandlerBase::DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                                             std::uintptr_t word) {
  // Leaves out the focus mark too, not just the base class's decorations.
  if (BeingEdited(pageView, annot)) return;
  DrawFocus(annot, pageView);
  CVXAnnotAnnotHandler::DrawDecorations(annot, pageView, port, word);
}

bool CVXFreeTextHandlerBase::GetDrawAppearance(PDAnnot annot, std::uintptr_t first,
                                               std::uintptr_t second, ZilObj& outForm,
                                               ZilObj& outOverlay) {
  // The second word carries the page view. Null objects keep the stored text from showing beneath
  // the text being typed; another view in which no edit runs still gets the normal appearance.
  if (BeingEdited(reinterpret_cast<VXPageView>(second), annot)) {
    outForm = gHost.zil->NewNull();
    outOverlay = gHost.zil->NewNull();
    return true;
  }
  return CVXAnnotAnnotHandler::GetDrawAppearance(annot, first, second, outForm, outOverlay);
}

bool CVXFreeTextHandlerBase::AccessibleAction(CPDAnnot&, CHostText& text) {
  text = CHostText("", HostTextForm::kScript, 0);
  return true;
}

bool CVXFreeTextHandlerBase::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

bool CVXFreeTextHandlerBase::AccessibleDetail(CPDAnnot& annot, CHostText& text) {
  annot.GetTextProperty(property_names::gContents.Get(), text);
  // An empty comment is announced as such instead of with silence.
  if (text.IsEmpty()) text.LoadLocalizedString(IDS_ACCESS_CONTENTS_EMPTY);
  return true;
}

void CVXFreeTextHandlerBase::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles,
                                          HandlePage& page) {
  BuildBoxHandles(annot, BoxHandleKinds{.corners = true, .edges = true, .rotation = false}, page,
                  handles);
}

void CVXFreeTextHandlerBase::EditAt(VXPageView pageView, CPDAnnot& annot, double x, double y) {
  CAgg rect;
  annot.GetProperty(property_names::gRect.Get(), rect);
  // WrapsLines is virtual, so the typewriter turns wrapping off here without an override of its
  // own for editing.
  BeginTextEdit(pageView, annot, rect.AsDoubleRect(), WrapsLines(), x, y);
}

}  // namespace vidadi
