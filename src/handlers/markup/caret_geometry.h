#pragma once
// Where an insertion caret stands: on the foot of the insertion line, as
// wide as 0.7 and as high as 0.55 of the line's length, turned with the
// text in quarter turns.

#include <cstdint>

#include "verd_geometry.h"

namespace vidadi {

struct CaretPlace {
  FixedRect rect;             // left, top, right, bottom in page space
  std::int32_t rotation = 0;  // degrees, a multiple of 90
};

/// The caret of an insertion line from its top to its foot (page space).
CaretPlace CaretRectFromLine(const FixedPoint& top, const FixedPoint& foot);

}  // namespace vidadi
