#pragma once
// Scaling, moving and turning 16.16 matrices, rectangles and quads. A matrix
// maps (x, y) to (a x + c y + h, b x + d y + v); each change applies after it.

#include "verd_geometry.h"

namespace vidadi {

FixedMatrix& FixedMatrixScale(FixedMatrix& matrix, Fixed sx, Fixed sy);
FixedMatrix& FixedMatrixTranslate(FixedMatrix& matrix, Fixed dx, Fixed dy);
/// Turns counter-clockwise by whole degrees; a null matrix is left alone.
void FixedMatrixRotate(FixedMatrix* matrix, int degrees);
void FixedRectRotate(FixedRect& out, const FixedRect& rect, int degrees);
void FixedQuadTransform(FixedQuad& out, const FixedMatrix& matrix, const FixedQuad& quad);

}  // namespace vidadi
