#pragma once
// Host times: a moment with the zone it is read in. Dates are checked and
// computed on the proleptic Gregorian calendar, the same in every locale.

#include <cstdint>

#include "verd_date.h"
#include "verd_types.h"

/// A moment (seconds since 1970 UTC) and the offset of the zone it is read in.
struct SXTimeRec {
  std::int64_t unixSeconds = 0;
  std::int32_t offsetMinutes = 0;
};

namespace verdant {

/// Raises kErrBadParameter, naming the operation and the bad field, unless
/// the record is a real calendar date and time with a sound offset.
void CheckDate(const char* operation, const DateTimeRec& date);

/// The local zone's offset from UTC at that moment, in minutes east.
std::int32_t LocalOffsetMinutes(std::int64_t unixSeconds);

SXTime NewTime();
void SetTimeFromDate(SXTime time, const DateTimeRec* date);
void TimeToLocal(SXTime time);
void DateOfTime(SXTime time, DateTimeRec* date);
void DestroyTime(SXTime time);

/// CoreTool.CurrentDate.
void CurrentDate(DateTimeRec* date);

}  // namespace verdant
