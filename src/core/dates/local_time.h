#pragma once
// The system clock and zone, and the plug-in's 32-bit seconds count.

#include <cstdint>

#include "verd_date.h"

namespace vidadi {

/// The local zone's offset from UTC now, in minutes east.
int LocalUTCOffsetMinutes();
/// The same in the half-hour units of DateTimeRec::offset, truncated toward zero.
std::int16_t LocalUTCOffset();

/// Seconds since 1 January 1970 minus 2208988800, wrapping in 32 bits: the
/// count that DateTimeFromSeconds reads back. Only differences mean anything.
std::uint32_t CurrentSeconds();

/// Fills the record with the local date of a seconds count (day of week 0 is
/// Sunday); 0 asks the host for the current date. A count the C library
/// cannot break down leaves the record as it was.
void DateTimeFromSeconds(DateTimeRec& record, std::uint32_t seconds);

/// a minus b in seconds, both read as local time and corrected by their
/// offsets when both are known.
std::int64_t SecondsBetweenDateTimes(const DateTimeRec& a, const DateTimeRec& b);

}  // namespace vidadi
