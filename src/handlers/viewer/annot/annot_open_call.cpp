// The shared handler's double click: the comment's pop-up note opens or
// closes. Its context menu is in handlers/context.
#include "handlers/popups/popup_toggle.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

void CVXAnnotAnnotHandler::Open(PDAnnot annot, VXPageView pageView) {
  ToggleAnnotPopup(pageView, annot);
}

}  // namespace vidadi
