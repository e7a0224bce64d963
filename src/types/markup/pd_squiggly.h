#pragma once
// CPDSquiggly: the "Squiggly" annotation, a wave under each quad. Each
// quad's wave is a small form filled with the squiggly tiling pattern,
// painted in a frame along the quad's base line, so the wave runs with the
// text at any angle and keeps its period on every quad of a line.

#include <cstdint>

#include "types/markup/markup_line_impl.h"

namespace vidadi {

class CPDSquiggly : public CPDMarkupLineImpl {
 public:
  CPDSquiggly(PDDoc doc, const FixedRect& rect, SXAtom subtype)
      : CPDMarkupLineImpl(kSquigglyLine, doc, rect, subtype) {}
  CPDSquiggly(std::int32_t pageHint, PDAnnot handle)
      : CPDMarkupLineImpl(kSquigglyLine, pageHint, handle) {}

 protected:
  std::size_t DrawQuads(CContentStreamWriter& writer, const std::vector<FixedQuad>& quads,
                        const ColorValue& color) override;
};

using CPDSquigglyImplFactory = CPDTextMarkupImplFactory<CPDSquiggly>;

}  // namespace vidadi
