#pragma once
// CPDPolygon: the "Polygon" annotation, a closed shape through its
// vertices, stroked with the border, filled with "IC", with straight edges
// or a cloudy border. CPDPolygonImplFactory makes and wraps them.

#include <memory>

#include "model/impl/pd_annot_impl.h"
#include "types/poly/vertex_annot.h"
#include "types/poly/vertex_list.h"

namespace vidadi {

class CPDPolygon : public CPDAnnotImpl {
 public:
  CPDPolygon(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDPolygon(std::int32_t pageHint, PDAnnot handle);

  /// "vertices": the points of "Vertices", appended to `out` as an array.
  void ReadVertices(CAgg& out);
  void WriteVertices(CAgg& points);
  /// "IC"; no fill when absent.
  void GetFillColor(ColorValue& out);
  /// No fill removes "IC". Marks the appearance dirty when it changed.
  bool SetFillColor(const ColorValue& color);

  /// 0 inside a filled polygon; else the distance to the nearest edge less
  /// the margin between the vertices' box and the rectangle, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "AP"/"N" and sets "Rect" to the drawing. Nothing while neither
  /// colour is set.
  void BuildAppearance(bool force) override;
  /// The first vertex (moved to the page edge unless `contained`).
  void GetPopupAnchor(FixedPoint& out, bool contained) override;
  /// The thin blue outline of the vertices moved by the offset.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;
  /// Stretches the vertices from the current inner rectangle onto the new one.
  bool SetRect(const DoubleRect& inner, const DoubleRect* outer) override;
};

using CPDPolygonImplFactory = CPDVertexImplFactory<CPDPolygon>;

/// Even-odd rule with a ray towards +x; the last edge closes the polygon.
bool PolygonContainsPoint(const VertexList& vertices, Fixed x, Fixed y);

}  // namespace vidadi
