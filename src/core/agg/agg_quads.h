#pragma once
// The "quads" of comment properties as values: the rows a script or the
// model hands in, and the quads read back out.

#include <vector>

#include "core/agg/agg.h"
#include "verd_geometry.h"

namespace vidadi {

/// The value as an array of quads: a low-level array (as "QuadPoints" holds
/// it) is split into rows of eight numbers first; each row that is neither
/// an array nor a low-level object becomes a quad.
CAgg QuadRowsOf(const CAgg& value);
/// The quads among the elements of an array value (others are passed
/// over); none for a value that is no array.
std::vector<FixedQuad> FixedQuadsOf(CAgg& value);

}  // namespace vidadi
