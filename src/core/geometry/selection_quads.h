#pragma once
// Turning the per-word quads of a text selection into one quad per run of
// words on a line, in reading order.

#include <vector>

#include "verd_geometry.h"

namespace vidadi {

/// Appends a word quad as the host enumerates it. A quad whose upper right
/// lies left of and whose lower left lies below its upper left has p0 and
/// p3 swapped (only those two corners).
void AppendSelectionQuad(std::vector<FixedQuad>& list, const FixedQuad& quad);

/// Orders the word quads and merges neighbours on a line. Quads are first
/// grouped by baseline angle (ascending), then into lines within each group
/// (top to bottom, tops within a sixteenth of the smaller height), then left
/// to right; grouping before ordering keeps the order a strict weak one.
std::vector<FixedQuad> ArrangeSelectionQuads(std::vector<FixedQuad> words);

/// Whether b continues a on its line: same angle within 0.01 radian, gap
/// at most three quarters of the smaller height, tops and bottoms aligned
/// within a sixteenth of that. Then a grows to b's right edge (unless it
/// reaches there already). Merging only looks forward: b lies right of a.
bool MergeQuadIfAligned(FixedQuad& a, const FixedQuad& b);

}  // namespace vidadi
