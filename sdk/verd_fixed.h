#pragma once
// 16.16 fixed-point numbers. Arithmetic uses 64-bit intermediates and
// saturates at the ends of the range instead of wrapping.

#include <cmath>
#include <cstdint>
#include <limits>

struct Fixed {
  std::int32_t raw = 0;

  static constexpr std::int32_t kOne = 0x10000;

  static constexpr Fixed FromRaw(std::int32_t raw) { return Fixed{raw}; }
  static constexpr Fixed Saturate(std::int64_t wide) {
    if (wide > std::numeric_limits<std::int32_t>::max())
      return Fixed{std::numeric_limits<std::int32_t>::max()};
    if (wide < std::numeric_limits<std::int32_t>::min())
      return Fixed{std::numeric_limits<std::int32_t>::min()};
    return Fixed{static_cast<std::int32_t>(wide)};
  }
  static constexpr Fixed FromInt(std::int64_t value) { return Saturate(value * kOne); }
  /// Rounds to the nearest representable value; NaN becomes 0.
  static Fixed FromDouble(double value) {
    if (std::isnan(value)) return Fixed{0};
    const double scaled = std::round(value * kOne);
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
      return Fixed{std::numeric_limits<std::int32_t>::max()};
    if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
      return Fixed{std::numeric_limits<std::int32_t>::min()};
    return Fixed{static_cast<std::int32_t>(scaled)};
  }
  constexpr double ToDouble() const { return static_cast<double>(raw) / kOne; }

  friend constexpr Fixed operator+(Fixed a, Fixed b) {
    return Saturate(std::int64_t{a.raw} + b.raw);
  }
  friend constexpr Fixed operator-(Fixed a, Fixed b) {
    return Saturate(std::int64_t{a.raw} - b.raw);
  }
  friend constexpr Fixed operator-(Fixed a) { return Saturate(-std::int64_t{a.raw}); }
  friend constexpr Fixed operator*(Fixed a, Fixed b) {
    return Saturate((std::int64_t{a.raw} * b.raw) / kOne);
  }
  /// Division by zero saturates towards the sign of the dividend.
  friend constexpr Fixed operator/(Fixed a, Fixed b) {
    if (b.raw == 0)
      return Fixed{a.raw >= 0 ? std::numeric_limits<std::int32_t>::max()
                              : std::numeric_limits<std::int32_t>::min()};
    return Saturate((std::int64_t{a.raw} * kOne) / b.raw);
  }
  friend constexpr bool operator==(Fixed a, Fixed b) = default;
  friend constexpr auto operator<=>(Fixed a, Fixed b) = default;
};
