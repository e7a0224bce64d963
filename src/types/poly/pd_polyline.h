#pragma once
// CPDPolyLine: the "PolyLine" annotation, an open line through its
// vertices with a line ending at the first and at the last one; never
// closed, never filled (the interior colour fills closed endings only).
// CPDPolyLineImplFactory makes and wraps them.

#include <memory>

#include "types/linebase/pd_line_base.h"
#include "types/poly/vertex_annot.h"

namespace vidadi {

class CPDPolyLine : public CPDLineBase {
 public:
  CPDPolyLine(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDPolyLine(std::int32_t pageHint, PDAnnot handle);

  /// The distance to the nearest segment less half the line width, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// The common properties, then "vertices", "arrowBegin", "arrowEnd", "fillColor".
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "AP"/"N" and sets "Rect" to the drawing. Nothing without a
  /// stroke colour (the old appearance stays, and so does the dirty bit).
  void BuildAppearance(bool force) override;
  void GetPopupAnchor(FixedPoint& out, bool contained) override;
  /// The thin blue outline with the annotation's endings, moved by the offset.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;
  /// Stretches the numbers of "Vertices" in place onto the new rectangle.
  bool SetRect(const DoubleRect& inner, const DoubleRect* outer) override;
};

using CPDPolyLineImplFactory = CPDVertexImplFactory<CPDPolyLine>;

}  // namespace vidadi
