#pragma once
// CVXShapeFamilyHandler: what the handlers of drawn shapes (polygons,
// clouds, polylines, ink) share over the shared handler: the status icons
// followed by the selection frame, the pop-up action and the type's name
// for assistive technology, and a hit only near the drawing itself, so a
// click inside the rectangle but away from the strokes goes through.

#include "vx_annot_annot_handler.h"

namespace vidadi {

class CVXShapeFamilyHandler : public CVXAnnotAnnotHandler {
 public:
  void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                       std::uintptr_t word) override;
  /// "Open pop-up note" or "Close pop-up note", as the pop-up stands.
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  /// The type's name (GetTypeText).
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  /// Within 10 device units of the drawing, selected or not, while the
  /// display filter shows the comment; a read-only one never.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
};

}  // namespace vidadi
