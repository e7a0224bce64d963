#pragma once
// CPDHighlight: the "Highlight" annotation, a translucent band with rounded
// ends over each quad, painted with the Multiply blend like a highlighter
// pen (or, with transparency off, outlined).

#include <cstdint>

#include "types/markup/text_markup_impl.h"

namespace vidadi {

class CPDHighlight : public CPDTextMarkupImpl {
 public:
  CPDHighlight(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDHighlight(std::int32_t pageHint, PDAnnot handle);

  /// 0 inside a quad; else the distance to the nearest quad side, less the
  /// border width, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// A highlight whose appearance went missing is marked for a rebuild.
  void OnChangesEnded() override;

 protected:
  std::size_t DrawQuads(CContentStreamWriter& writer, const std::vector<FixedQuad>& quads,
                        const ColorValue& color) override;
  ZilObj WrapForm(ZilObj form) override;

 private:
  bool Translucent() const;
};

using CPDHighlightImplFactory = CPDTextMarkupImplFactory<CPDHighlight>;

}  // namespace vidadi
