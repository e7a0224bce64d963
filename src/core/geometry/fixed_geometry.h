#pragma once
// Building and adjusting the host's 16.16 rectangles and matrices.

#include "verd_geometry.h"

namespace vidadi {

/// Moves each side inwards by dx or dy (y grows upwards); answers the rectangle.
FixedRect& InsetFixedRect(FixedRect& rect, Fixed dx, Fixed dy);

}  // namespace vidadi
