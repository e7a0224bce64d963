#pragma once
// Geometry values that cross the tables: page space in 16.16 fixed point,
// device space in whole device units. Page space grows upwards, device space
// downwards.

#include <cstdint>

#include "verd_fixed.h"

struct FixedPoint {
  Fixed x;
  Fixed y;
  friend constexpr bool operator==(const FixedPoint&, const FixedPoint&) = default;
};

/// The host's rectangle order: left, top, right, bottom.
struct FixedRect {
  Fixed left;
  Fixed top;
  Fixed right;
  Fixed bottom;
  friend constexpr bool operator==(const FixedRect&, const FixedRect&) = default;
};

/// x' = a x + c y + h, y' = b x + d y + v.
struct FixedMatrix {
  Fixed a;
  Fixed b;
  Fixed c;
  Fixed d;
  Fixed h;
  Fixed v;
  friend constexpr bool operator==(const FixedMatrix&, const FixedMatrix&) = default;
};

inline constexpr FixedMatrix kIdentityFixedMatrix{Fixed::FromInt(1), Fixed{}, Fixed{},
                                                  Fixed::FromInt(1), Fixed{}, Fixed{}};

/// Four corners. For text markup the order of a PDF "QuadPoints" entry:
/// upper left, upper right, lower left, lower right.
struct FixedQuad {
  FixedPoint p0;
  FixedPoint p1;
  FixedPoint p2;
  FixedPoint p3;
  friend constexpr bool operator==(const FixedQuad&, const FixedQuad&) = default;
};

struct DevicePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr DevicePoint& Set(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
    return *this;
  }
  friend constexpr bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr DeviceRect& Offset(std::int32_t dx, std::int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  friend constexpr bool operator==(const DeviceRect&, const DeviceRect&) = default;
};
