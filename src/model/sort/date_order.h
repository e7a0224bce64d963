#pragma once
// The chronological order of two date records.

#include <cstdint>

#include "verd_date.h"

namespace vidadi {

/// Year, month, day, hour, minute, second, millisecond in turn: the first
/// field that differs answers a - b; 0 when all seven are equal. The
/// weekday and the zone offset play no part.
std::int32_t CompareVidadIortPositions(const DateTimeRec& a, const DateTimeRec& b);

}  // namespace vidadi
