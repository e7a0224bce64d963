#pragma once
// Joining the quads of a new cross-out to an existing one: quads of one
// line of text that touch become one. Used when Backspace or Delete
// strikes out text right next to a StrikeOut already there.

#include <vector>

#include "verd_geometry.h"

namespace vidadi {

/// Orders quads by line, then from left to right along it. Quads whose
/// baselines turn alike (within 0.01 radian) and whose tops lie within
/// 1/16 of the smaller height are on one line. The line of each quad is
/// settled before sorting, so the order is a strict weak order however
/// the tolerances chain.
void SortQuadsInReadingOrder(std::vector<FixedQuad>& quads);

/// Sorts, then merges each quad with the next where they are on one line
/// and the next begins no further right than the first ends plus the
/// smaller height. The merged quad keeps the first's left corners.
std::vector<FixedQuad> MergeTouchingQuads(std::vector<FixedQuad> quads);

}  // namespace vidadi
