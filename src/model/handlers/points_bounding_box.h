#pragma once
// The smallest rectangle around a list of points.

#include <cstdint>

#include "verd_geometry.h"

namespace vidadi {

/// With no points the rectangle is inverted (left and bottom largest,
/// right and top smallest), so that any point widens it.
FixedRect PointsBoundingBox(const FixedPoint* points, std::int32_t count);

}  // namespace vidadi
