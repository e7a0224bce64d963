#include "vx_text_markup_handler.h"

#include "host_text.h"

namespace vidadi {

CVXTextMarkupHandler::CVXTextMarkupHandler(const MarkupHandlerTraits& traits)
    : traits_(traits), type_(traits.subtype) {
  SetStatusIconMask(statusIconMask() & ~kStatusContents);
  CVXAnnotAnnotHandler::Register();
}

void CVXTextMarkupHandler::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(traits_.typeText);
}

bool CVXTextMarkupHandler::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

}  // namespace vidadi
