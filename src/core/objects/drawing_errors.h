#pragma once
// Host error codes for geometry that cannot be drawn and objects that are no numbers.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Geometry or text that cannot be drawn: circles that do not meet, a zero
/// width, too few points.
inline constexpr std::int32_t kErrUnusableGeometry = kErrBadIndex;
/// A PDF object that is not a number where one is required.
inline constexpr std::int32_t kErrNotANumber = 0x20010010;

}  // namespace vidadi
