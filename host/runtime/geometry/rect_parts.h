#pragma once
// Which part of a device rectangle lies under a point: its corners and
// edges (where a resize cursor shows), the inside, or the outside.

#include <cstdint>

#include "verd_geometry.h"

namespace verdant {

/// VerdViewUserInterface.RectPartAtPoint.
std::int32_t RectPartAtPoint(const DeviceRect* rect, std::int32_t mode, double x, double y,
                             std::int32_t tolerance);

}  // namespace verdant
