#pragma once
// Moving geometry between 16.16 and double precision. The host converts
// fixed point to single precision, so every value from fixed point passes
// through a float on its way to a double.

#include "core/geometry/double_point.h"
#include "core/geometry/double_rect.h"
#include "verd_geometry.h"

namespace vidadi {

/// The host's conversions (VerdSupport.FixedToFloat and FloatToFixed).
double DoubleFromFixed(Fixed value);
Fixed FixedFromDouble(double value);

void DoublePointFromFixedPoint(DoublePoint& out, const FixedPoint& point);
FixedPoint FixedPointFromDoublePoint(const DoublePoint& point);

void DoubleRectFromFixedRect(DoubleRect& out, const FixedRect& rect);
FixedRect FixedRectFromDoubleRect(const DoubleRect& rect);

/// Upper left, upper right, lower left, lower right.
FixedQuad FixedQuadFromDoubleRect(const DoubleRect& rect);

}  // namespace vidadi
