#pragma once
// CPDInk: the "Ink" annotation, freehand strokes kept as point lists
// ("InkList", script property "gestures"). The appearance smooths each
// stroke with fitted curves; resizing scales every stroke into the new
// rectangle; hits are measured to the stroke segments.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "verd_geometry.h"

namespace vidadi {

class CPDInk : public CPDAnnotImpl {
 public:
  using Stroke = std::vector<FixedPoint>;

  CPDInk(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDInk(std::int32_t pageHint, PDAnnot handle);

  /// The distance to the nearest stroke segment less half the border width,
  /// never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// The common properties, then "gestures" (per stroke, an array of points).
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Builds nothing without a page or a colour, or when not dirty and not
  /// forced; when no stroke could be drawn "Rect" and "AP" stay as they were.
  void BuildAppearance(bool force) override;
  /// The first point of the first stroke; the inner rectangle's upper left
  /// without strokes.
  void GetPopupAnchor(FixedPoint& out, bool contained) override;
  /// Every point, moved, as one thin blue polyline.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;
  /// Scales the strokes from the inner rectangle into the new one (a flat
  /// side keeps its points' spread), then sets the rectangle. Nothing changes
  /// for the same rectangle, without strokes or on a host error.
  bool SetRect(const DoubleRect& inner, const DoubleRect* outer) override;

  /// The complete x y pairs of every stroke, up to the first that cannot be
  /// read.
  std::vector<Stroke> ReadStrokes();
};

class CPDInkImplFactory : public CPDAnnotImplFactoryFor<CPDInk> {
 public:
  /// `rect` (100 by 100 at the origin when absent or without area) is only
  /// where the annotation starts: its first appearance fits it to the strokes.
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
