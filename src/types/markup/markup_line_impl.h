#pragma once
// Text markups drawn as a line along each quad: CPDUnderline (at 1/7 of the
// quad's height), CPDStrikeOut (at 3/7) and, through CPDSquiggly, the wave
// at 1/56. They are hit near that line only.

#include <cstdint>

#include "types/markup/text_markup_impl.h"

namespace vidadi {

class CPDMarkupLineImpl : public CPDTextMarkupImpl {
 public:
  /// The distance to the nearest quad's line segment, never below 0.
  Fixed DistanceToPoint(const FixedPoint& point) override;

  MarkupBaseLine baseLine() const { return line_; }

 protected:
  CPDMarkupLineImpl(MarkupBaseLine line, PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDMarkupLineImpl(MarkupBaseLine line, std::int32_t pageHint, PDAnnot handle);

  /// The opacity for every quad, set once before they are drawn.
  void SetOpacityState(CContentStreamWriter& writer);
  /// A straight stroke of the quad's edge size along the line.
  std::size_t DrawQuads(CContentStreamWriter& writer, const std::vector<FixedQuad>& quads,
                        const ColorValue& color) override;

 private:
  MarkupBaseLine line_;
};

inline constexpr MarkupBaseLine kUnderlineLine{1, 6};
inline constexpr MarkupBaseLine kStrikeOutLine{3, 4};
inline constexpr MarkupBaseLine kSquigglyLine{1, 55};

class CPDUnderline : public CPDMarkupLineImpl {
 public:
  CPDUnderline(PDDoc doc, const FixedRect& rect, SXAtom subtype)
      : CPDMarkupLineImpl(kUnderlineLine, doc, rect, subtype) {}
  CPDUnderline(std::int32_t pageHint, PDAnnot handle)
      : CPDMarkupLineImpl(kUnderlineLine, pageHint, handle) {}
};

class CPDStrikeOut : public CPDMarkupLineImpl {
 public:
  CPDStrikeOut(PDDoc doc, const FixedRect& rect, SXAtom subtype)
      : CPDMarkupLineImpl(kStrikeOutLine, doc, rect, subtype) {}
  CPDStrikeOut(std::int32_t pageHint, PDAnnot handle)
      : CPDMarkupLineImpl(kStrikeOutLine, pageHint, handle) {}
};

using CPDUnderlineImplFactory = CPDTextMarkupImplFactory<CPDUnderline>;
using CPDStrikeOutImplFactory = CPDTextMarkupImplFactory<CPDStrikeOut>;

}  // namespace vidadi
