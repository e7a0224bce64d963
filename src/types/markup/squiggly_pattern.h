#pragma once
// The uncoloured tiling pattern that draws the squiggly wave, and the
// pattern colour space it is filled through. Cells are 10 wide and 12 high;
// each holds one zig-zag of line width 1, so the wave takes its colour from
// the fill and its size from the space it is painted in.

#include "verd_types.h"

namespace vidadi {

/// A new pattern stream in the document.
ZilObj NewSquigglyPattern(ZilDoc doc);
/// [/Pattern /base] as a new indirect array.
ZilObj NewPatternColorSpace(ZilDoc doc, SXAtom base);

}  // namespace vidadi
