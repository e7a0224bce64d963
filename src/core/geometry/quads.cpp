/*
 * Finds a quad's centre and baseline angle, and reorders its corners by swapping whole pairs.
 */
#include "core/geometry/quads.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/geometry/geometry_conversions.h"

namespace vidadi {

namespace {
constexpr std::int64_t kCorners = 4;
}  // namespace

FixedPoint QuadCenterPoint(const FixedQuad& q) {
  const std::int64_t x = std::int64_t{q.p0.x.raw} + q.p1.x.raw + q.p2.x.raw + q.p3.x.raw;
  // The division below truncates towards zero: a raw sum of -6 gives -1.
  const std::int64_t y = std::int64_t{q.p0.y.raw} + q.p1.y.raw + q.p2.y.raw + q.p3.y.raw;
  // The mean of four 32-bit values fits in 32 bits.
  return {Fixed::FromRaw(static_cast<std::int32_t>(x / kCorners)),
          Fixed::FromRaw(static_cast<std::int32_t>(y / kCorners))};
}

void NormalizeQuadCorners(FixedQuad& q) {
  // Only the lower pair is compared, but both pairs swap, so each upper corner keeps its lower
  // partner.
  if (q.p3.x < q.p2.x) {
    std::swap(q.p2, q.p3);
    std::swap(q.p0, q.p1);
  }
  if (q.p0.y < q.p2.y) {
    std::swap(q.p0, q.p2);
    std::swap(q.p1, q.p3);
  }
}

double QuadBaselineAngle(const FixedQuad& q) {
  return std::atan2(DoubleFromFixed(q.p1.y - q.p0.y), DoubleFromFixed(q.p1.x - q.p0.x));
}

}  // namespace vidadi
