#pragma once
// CPDClosedShapeImpl: what Square and Circle annotations share. A rectangle
// or an ellipse inscribed in the inner rectangle, stroked with the border,
// filled with the interior colour ("IC"), plain or cloudy. The two
// subclasses differ in the shape and the hit distance only.

#include <cstdint>
#include <memory>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "types/shapes/closed_shape_drawing.h"

namespace vidadi {

class CPDClosedShapeImpl : public CPDAnnotImpl {
 public:
  /// "IC"; no fill (kColorNone) when absent.
  void GetFillColor(ColorValue& out);
  /// No fill removes "IC". Marks the appearance dirty when it changed.
  bool SetFillColor(const ColorValue& color);

  /// The common properties, then "fillColor".
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "AP"/"N" and grows "Rect" to the drawing (keeping the shape's
  /// place in "RD"). Builds nothing while neither colour is set.
  void BuildAppearance(bool force) override;
  /// A thin blue outline of the inner rectangle moved by the offset.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;

  ClosedShape shape() const { return shape_; }

 protected:
  /// A new annotation in `rect` (which the base normalises), not on a page.
  CPDClosedShapeImpl(ClosedShape shape, PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDClosedShapeImpl(ClosedShape shape, std::int32_t pageHint, PDAnnot handle);

  /// The largest "RD" margin: the hit distance is measured from the drawn
  /// stroke, not from the inner rectangle.
  Fixed LargestMargin();
  bool HasFill();

 private:
  ClosedShape shape_;
};

/// The rectangle a new Square or Circle starts in: `rect` of the properties,
/// or 100 by 100 at the origin when it is absent or has no area (which then
/// replaces `rect` in the properties too).
FixedRect NewShapeRect(CAgg& props);

/// The factory of a closed shape class: a new one starts in NewShapeRect
/// and takes every property given.
template <typename Impl>
class CPDClosedShapeImplFactory : public CPDAnnotImplFactoryFor<Impl> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override {
    auto impl = std::make_unique<Impl>(doc, NewShapeRect(props), subtype);
    impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
    return impl;
  }
};

}  // namespace vidadi
