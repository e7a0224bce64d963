/*
 * Labels the pop-up action by what it would do next: an open pop-up gets the close text, a closed
 * one the open text.
 */
#include "handlers/viewer/annot/accessibility_texts.h"

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"

namespace vidadi {

void GetPopupActionText(CPDAnnot& annot, CHostText& text) {
  const bool open = gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle());
  text.LoadLocalizedString(open ? IDS_ACCESS_ACTION_CLOSE_POPUP : IDS_ACCESS_ACTION_OPEN_POPUP);
}

}  // namespace vidadi
