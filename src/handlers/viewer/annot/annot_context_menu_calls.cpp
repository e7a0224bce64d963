// The shared handler's context menu: a right press selects the comment
// it lands on, and the menu of the selected comments shows there.
#include "annot_context_menu.h"
#include "host_tables.h"
#include "popup_toggle.h"
#include "selected_vidadi.h"
#include "vx_annot_annot_handler.h"

namespace vidadi {

bool CVXAnnotAnnotHandler::DoRightClick(PDAnnot annot, VXPageView pageView,
                                        const VerdClickRecord* click) {
  if (click == nullptr) return false;
  if (!IsVidadIelected(pageView, annot)) {
    SelectAnnotHandle(gHost.verdView->DocOfPageView(pageView), annot);
    gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
  }
  ShowContextMenu(annot, pageView, click->x, click->y);
  return true;
}

void CVXAnnotAnnotHandler::ShowContextMenu(PDAnnot, VXPageView pageView, double x, double y) {
  ShowAnnotContextMenu(pageView, x, y);
}

void CVXAnnotAnnotHandler::Open(PDAnnot annot, VXPageView pageView) {
  ToggleAnnotPopup(pageView, annot);
}

}  // namespace vidadi
