/*
 * Adds to the shared annotation handler a focus frame, texts for assistive technology and a
 * narrower hit test. PtInAnnot runs its tests in order, flags, wrapper, display filter and then
 * distance, and the first failure ends it.
 */
#include "shape_family_handler.h"

#include "annot_hit_test.h"
#include "annot_view_geometry.h"
#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"
#include "pd_annot_filter.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyAnnotFlag = 0x40;  // the PDF annotation flag ReadOnly

}  // namespace

void CVXShapeFamilyHandler::DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                                            std::uintptr_t word) {
  // The base draws first, so the focus frame comes after its decorations.
  CVXAnnotAnnotHandler::DrawDecorations(annot, pageView, port, word);
  DrawFocus(annot, pageView);
}

bool CVXShapeFamilyHandler::AccessibleAction(CPDAnnot& annot, CHostText& text) {
  // The text names what the action would do next: an open pop-up gives the close text.
  const bool open = gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle());
  text.LoadLocalizedString(open ? IDS_ACCESS_ACTION_CLOSE_POPUP : IDS_ACCESS_ACTION_OPEN_POPUP);
  return true;
}

bool CVXShapeFamilyHandler::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

bool CVXShapeFamilyHandler::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  // Flags 0x44 contain 0x40 and are refused; 0x04 goes on.
  if ((gHost.pdModel->AnnotFlags(annot) & kReadOnlyAnnotFlag) != 0) return false;
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr) return false;
  CPDAnnotFilter* filter = AnnotFilter();
  if (filter != nullptr && !filter->Matches(kFilterDraw, *found)) return false;
  return IsNearAnnot(*found, pageView, {x, y});
}

}  // namespace vidadi
