/*
 * Writes 16.16 numbers as short decimal text, multiplies matrices and finds the upright box around
 * a transformed rectangle. All of it works on the raw integers, so no floating-point rounding
 * enters. The matrix and rectangle functions copy what they read before they write, which lets the
 * output be one of the inputs.
 */
#include "host/runtime/geometry/fixed_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/geometry/fixed_math.h"

namespace verdant {
namespace {

// With nine digits the largest product, 2^31 times 10^9, is about 2.1e18 and still fits in 64
// bits.
constexpr std::int32_t kMostDigits = 9;

// Sums the products in 64 bits and saturates once, as TransformFixedPoint does.
Fixed DotPlus(Fixed k1, Fixed v1, Fixed k2, Fixed v2, Fixed offset) {
  const std::int64_t first = std::int64_t{k1.raw} * v1.raw / Fixed::kOne;
  const std::int64_t second = std::int64_t{k2.raw} * v2.raw / Fixed::kOne;
  return Fixed::Saturate(first + second + offset.raw);
}

}  // namespace

std::size_t FixedToText(Fixed value, char* buffer, std::size_t size, std::int32_t digits) {
  if (digits < 0 || digits > kMostDigits)
    RaiseError(kErrBadParameter,
               "VerdSupport.FixedToText: " + std::to_string(digits) + " digits, not 0 to 9");
  // raw / 65536 has a finite decimal expansion, so integer arithmetic rounds exactly.
  std::int64_t scale = 1;
  for (std::int32_t i = 0; i < digits; ++i) scale *= 10;
  // Widened before negating, because the lowest raw value has no positive counterpart in 32 bits.
  const std::int64_t magnitude = value.raw < 0 ? -std::int64_t{value.raw} : value.raw;
  // Adding half of 65536 rounds to the nearest digit. Raw 68813 with 2 digits gives (6881300 +
  // 32768) / 65536 = 105, which becomes "1.05".
  const std::int64_t scaled = (magnitude * scale + Fixed::kOne / 2) / Fixed::kOne;
  // A small negative number that rounds to zero is written "0", not "-0".
  std::string text = (value.raw < 0 && scaled != 0) ? "-" : "";
  text += std::to_string(scaled / scale);
  // Adding scale keeps leading zeros: 5 + 100 is "105", cut to "05". With 0 digits nothing is left
  // and no point is written.
  std::string fraction = std::to_string(scaled % scale + scale).substr(1);  // zero-padded
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  if (buffer == nullptr || text.size() + 1 > size)
    RaiseError(kErrBadParameter, "VerdSupport.FixedToText: the text " + text + " needs " +
                                     std::to_string(text.size() + 1) + " bytes, the buffer holds " +
                                     std::to_string(size));
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = '\0';
  return text.size();
}

// The second matrix acts first: if it moves by 5 and the first doubles, h is 2 * 5 + 0 + 0 = 10.
void ConcatFixedMatrix(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second) {
  const FixedMatrix f = *first;
  const FixedMatrix s = *second;
  // Column vectors: (f * s)(p) = f(s(p)).
  *out = {DotPlus(f.a, s.a, f.c, s.b, Fixed{}), DotPlus(f.b, s.a, f.d, s.b, Fixed{}),
          DotPlus(f.a, s.c, f.c, s.d, Fixed{}), DotPlus(f.b, s.c, f.d, s.d, Fixed{}),
          DotPlus(f.a, s.h, f.c, s.v, f.h),     DotPlus(f.b, s.h, f.d, s.v, f.v)};
}

void TransformFixedRect(const FixedMatrix* matrix, const FixedRect* rect, FixedRect* out) {
  const FixedRect r = *rect;
  std::array<FixedPoint, 4> corners{
      {{r.left, r.bottom}, {r.right, r.bottom}, {r.left, r.top}, {r.right, r.top}}};
  // A rotation can swap sides, so the box is rebuilt from all four corners. The quarter turn (x,
  // y) to (-y, x) takes 0..10 by 0..20 to -20..0 by 0..10.
  for (FixedPoint& corner : corners) TransformFixedPoint(matrix, &corner, &corner);
  FixedRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const FixedPoint& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  *out = box;
}

}  // namespace verdant
