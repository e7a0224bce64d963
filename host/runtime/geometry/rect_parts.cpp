#include "host/runtime/geometry/rect_parts.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::int32_t kOutside = -1;
constexpr std::int32_t kInside = 0;

/// Part numbers by the row (top, middle, bottom) and column (left, middle,
/// right) of the band the point falls in; the middle of the middle is the
/// inside.
constexpr std::int32_t kParts[3][3] = {
    {1, 5, 2},
    {8, kInside, 6},
    {4, 7, 3},
};

/// 0, 1 or 2: near the low edge, between, near the high edge.
int Band(double value, double low, double high, double tolerance) {
  if (std::abs(value - low) <= tolerance) return 0;
  if (std::abs(value - high) <= tolerance) return 2;
  return 1;
}

}  // namespace

std::int32_t RectPartAtPoint(const DeviceRect* rect, std::int32_t mode, double x, double y,
                             std::int32_t tolerance) {
  if (rect == nullptr) RaiseError(kErrBadParameter, "finding the part of a null rectangle");
  const double grace = mode == 0 ? 0 : std::max(0, tolerance);
  const bool within = x >= rect->left - grace && x <= rect->right + grace &&
                      y >= rect->top - grace && y <= rect->bottom + grace;
  if (!within) return kOutside;
  if (mode == 0) return kInside;
  return kParts[Band(y, rect->top, rect->bottom, grace)][Band(x, rect->left, rect->right, grace)];
}

}  // namespace verdant
