#pragma once
// Quadrilaterals of text markup: corners p0..p3 are upper left, upper
// right, lower left, lower right.

#include "verd_geometry.h"

namespace vidadi {

/// The mean of the four corners, summed in 64 bits so large coordinates
/// cannot overflow.
FixedPoint QuadCenterPoint(const FixedQuad& quad);

/// Puts the upper pair first and each pair left to right.
void NormalizeQuadCorners(FixedQuad& quad);

/// The angle of the baseline p0 -> p1 in radians, from the host's
/// single-precision values.
double QuadBaselineAngle(const FixedQuad& quad);

}  // namespace vidadi
