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
  /// Moves the left and top edges in by dx and dy and the right and bottom
  /// ones by as much (negative values grow the rectangle).
  constexpr DeviceRect& Inset(std::int32_t dx, std::int32_t dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  /// The part of `other` inside this rectangle, into `out` when given. Each
  /// edge of `other` is clamped so that it never passes its opposite edge:
  /// disjoint rectangles give an empty one. True when it is not empty.
  constexpr bool Intersect(const DeviceRect& other, DeviceRect* out) const {
    DeviceRect r = other;
    if (r.top < top) r.top = top < r.bottom ? top : r.bottom;
    if (r.left < left) r.left = left < r.right ? left : r.right;
    if (r.bottom > bottom) r.bottom = bottom > r.top ? bottom : r.top;
    if (r.right > right) r.right = right > r.left ? right : r.left;
    if (out != nullptr) *out = r;
    return r.left < r.right && r.top < r.bottom;
  }
  /// Strictly inside: a point on an edge is outside.
  constexpr bool Contains(double x, double y) const {
    return left < x && x < right && top < y && y < bottom;
  }
  friend constexpr bool operator==(const DeviceRect&, const DeviceRect&) = default;
};
