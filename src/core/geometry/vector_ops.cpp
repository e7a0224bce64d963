/*
 * Measures and rescales vectors; normalising is scaling to length 1, so both share one zero test.
 */
#include "core/geometry/vector_ops.h"

#include <cmath>

namespace vidadi {

double VectorLength(DoublePoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

DoublePoint NormalizeVector(DoublePoint v) { return ScaleVectorToLength(v, 1.0); }

DoublePoint ScaleVectorToLength(DoublePoint v, double length) {
  const double current = VectorLength(v);
  // (3, 4) scaled to 10 is multiplied by 10 / 5.
  return current == 0 ? v : v * (length / current);
}

}  // namespace vidadi
