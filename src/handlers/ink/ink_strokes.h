#pragma once
// The strokes of an Ink comment as the pencil and the eraser edit them:
// lists of page points, to and from the comment's "gestures", and the cut
// that takes one segment out of a stroke.

#include <cstddef>
#include <vector>

#include "verd_geometry.h"

namespace vidadi {

class CAgg;

using InkStroke = std::vector<FixedPoint>;
using InkStrokes = std::vector<InkStroke>;

/// The strokes of a "gestures" value (an array of arrays of points).
InkStrokes StrokesOf(CAgg& gestures);
/// The "gestures" value of the strokes.
CAgg GesturesOf(const InkStrokes& strokes);

/// Takes the segment that ends at point `k` (1 to size - 1) out of the
/// stroke at `index`: the last segment takes the last point (and the stroke
/// once fewer than two points are left), the first takes the first point;
/// one inside splits the stroke, the part from point `k` on going into the
/// list just before the part that keeps points 0 to k - 1.
void CutSegment(InkStrokes& strokes, std::size_t index, std::size_t k);

}  // namespace vidadi
