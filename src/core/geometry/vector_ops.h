#pragma once
// DoublePoint used as a vector.

#include "core/geometry/double_point.h"

namespace vidadi {

inline DoublePoint operator+(DoublePoint a, DoublePoint b) { return {a.x + b.x, a.y + b.y}; }
inline DoublePoint operator-(DoublePoint a, DoublePoint b) { return {a.x - b.x, a.y - b.y}; }
inline DoublePoint operator-(DoublePoint a) { return {-a.x, -a.y}; }
inline DoublePoint operator*(DoublePoint a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(DoublePoint a, DoublePoint b) { return a.x * b.x + a.y * b.y; }

double VectorLength(DoublePoint v);
/// The vector scaled to length 1; a zero vector stays zero.
DoublePoint NormalizeVector(DoublePoint v);
/// The vector scaled to the length; a zero vector stays zero.
DoublePoint ScaleVectorToLength(DoublePoint v, double length);

}  // namespace vidadi
