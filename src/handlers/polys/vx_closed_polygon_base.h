#pragma once
// CVXClosedPolygonBase: the "Polygon" handler and the tools that click a
// closed shape out; a click on the first vertex closes it. Moving the
// comment, dragging a vertex and the drag's look belong to the Polygon
// implementation, which keeps the closing copy of the first vertex with it.

#include "handlers/polys/vx_poly_base.h"

namespace vidadi {

class CVXClosedPolygonBase : public CVXPolyBase {
 public:
  SXAtom HandledSubtype() override;

  void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) override;
  void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                  const FixedPoint& to) override;
  void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from, CContentStreamWriter& writer,
                             const FixedPoint& to) override;

 protected:
  CVXClosedPolygonBase() : CVXPolyBase(true) {}

  /// The list closed at its first point, "rect" of the tool's style for the
  /// tool's intent.
  void MakeVertexProperties(CAgg& props, PDPage page,
                            const std::vector<DoublePoint>& points) override;
  void WritePreview(CContentStreamWriter& writer, const std::vector<DoublePoint>& points) override;
};

}  // namespace vidadi
