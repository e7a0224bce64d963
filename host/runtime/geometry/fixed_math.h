#pragma once
// The host's 16.16 arithmetic, as VerdSupport serves it.

#include "verd_geometry.h"

namespace verdant {

float FixedToFloat(Fixed value);
Fixed FloatToFixed(float value);
Fixed FixedMultiply(Fixed a, Fixed b);
Fixed FixedDivide(Fixed a, Fixed b);
void TransformFixedPoint(const FixedMatrix* matrix, const FixedPoint* point, FixedPoint* out);

}  // namespace verdant
