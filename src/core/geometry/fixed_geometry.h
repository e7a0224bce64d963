#pragma once
// Building and adjusting the host's 16.16 rectangles and matrices.

#include "verd_geometry.h"

namespace vidadi {

/// Fills a host rectangle from the PDF order of its corners.
void SetFixedRectFromCorners(FixedRect& rect, Fixed left, Fixed bottom, Fixed right, Fixed top);

/// Moves each side inwards by dx or dy (y grows upwards); answers the rectangle.
FixedRect& InsetFixedRect(FixedRect& rect, Fixed dx, Fixed dy);

void SetFixedMatrix(FixedMatrix& matrix, Fixed a, Fixed b, Fixed c, Fixed d, Fixed h, Fixed v);

}  // namespace vidadi
