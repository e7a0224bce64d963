#pragma once
// The traits every drawn shape's handler shares (lines, rectangles, ovals,
// polygons, polylines, pencil marks): the status icons and then the
// selection frame as decorations, and the texts for assistive technology:
// the pop-up note's action and the type's name (the summary is the shared
// handler's).

#include <cstdint>

#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

class CVXShapeAnnotHandler : public CVXAnnotAnnotHandler {
 public:
  /// The shared status icons, then the frame of a selected comment.
  void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                       std::uintptr_t word) override;
  /// "Open pop-up note" or "Close pop-up note".
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  /// The type's name for one comment (GetTypeText).
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
};

}  // namespace vidadi
