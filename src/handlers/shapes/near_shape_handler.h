#pragma once
// CVXNearShapeHandler: a drawn shape that is hit only near its drawing
// (lines, polygons, clouds, polylines, pencil marks), selected or not, so that a
// press inside its rectangle but away from its strokes goes through to
// what lies below.

#include "handlers/shapes/vx_shape_annot_handler.h"

namespace vidadi {

class CVXNearShapeHandler : public CVXShapeAnnotHandler {
 public:
  /// Within 10 device units of the drawing, while the display filter shows
  /// the comment; a read-only one never.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
};

}  // namespace vidadi
