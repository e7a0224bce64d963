/*
 * Draws the focus frame after the shared decorations and fills the accessibility texts, answering
 * true each time.
 */
#include "handlers/shapes/vx_shape_annot_handler.h"

#include "handlers/viewer/annot/accessibility_texts.h"

namespace vidadi {

void CVXShapeAnnotHandler::DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                                           std::uintptr_t word) {
  // Must come before DrawFocus, so that the frame is drawn after the icons.
  CVXAnnotAnnotHandler::DrawDecorations(annot, pageView, port, word);
  DrawFocus(annot, pageView);
}

bool CVXShapeAnnotHandler::AccessibleAction(CPDAnnot& annot, CHostText& text) {
  GetPopupActionText(annot, text);
  return true;
}

bool CVXShapeAnnotHandler::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

}  // namespace vidadi
