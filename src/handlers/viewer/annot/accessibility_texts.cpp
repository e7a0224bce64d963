#include "accessibility_texts.h"

#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"

namespace vidadi {

void GetPopupActionText(CPDAnnot& annot, CHostText& text) {
  const bool open = gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle());
  text.LoadLocalizedString(open ? IDS_ACCESS_ACTION_CLOSE_POPUP : IDS_ACCESS_ACTION_OPEN_POPUP);
}

}  // namespace vidadi
