/*
 * Converts, multiplies, divides and transforms 16.16 fixed-point numbers, in which a raw value of
 * 65536 stands for 1.0.
 */
#include "host/runtime/geometry/fixed_math.h"

#include <cstdint>

namespace verdant {

float FixedToFloat(Fixed value) { return static_cast<float>(value.raw) / Fixed::kOne; }

Fixed FloatToFixed(float value) { return Fixed::FromDouble(value); }

Fixed FixedMultiply(Fixed a, Fixed b) { return a * b; }

Fixed FixedDivide(Fixed a, Fixed b) { return a / b; }

// Both points may be the same object, as in TransformFixedRect; the input is copied first.
void TransformFixedPoint(const FixedMatrix* m, const FixedPoint* point, FixedPoint* out) {
  const FixedPoint p = *point;
  // Saturates once per coordinate, after the terms are summed in 64 bits.
  const auto apply = [](Fixed k1, Fixed v1, Fixed k2, Fixed v2, Fixed offset) {
    // A product of raw values carries the scale twice, and the division takes one out: 1.5 * 2 is
    // 98304 * 131072 / 65536 = 196608, or 3.0.
    const std::int64_t first = std::int64_t{k1.raw} * v1.raw / Fixed::kOne;
    const std::int64_t second = std::int64_t{k2.raw} * v2.raw / Fixed::kOne;
    return Fixed::Saturate(first + second + offset.raw);
  };
  *out = {apply(m->a, p.x, m->c, p.y, m->h), apply(m->b, p.x, m->d, p.y, m->v)};
}

}  // namespace verdant
