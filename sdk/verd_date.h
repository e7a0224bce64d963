#pragma once
// The date record that crosses the tables.

#include <cstdint>

/// A calendar date and time of day with its offset from UTC.
struct DateTimeRec {
  std::int16_t year = 0;         // full year, e.g. 2007
  std::int16_t month = 0;        // 1 to 12
  std::int16_t day = 0;          // 1 to 31
  std::int16_t hour = 0;         // 0 to 23
  std::int16_t minute = 0;       // 0 to 59
  std::int16_t second = 0;       // 0 to 59
  std::int16_t millisecond = 0;  // always 0 here
  std::int16_t dayOfWeek = 0;    // convention given by whoever fills the record
  std::int16_t offset = 0;       // from UTC in half hours, east positive; kUnknownUTCOffset
  friend constexpr bool operator==(const DateTimeRec&, const DateTimeRec&) = default;
};

/// The offset of a record whose zone is not known.
inline constexpr std::int16_t kUnknownUTCOffset = -48;
/// Minutes in one unit of DateTimeRec::offset.
inline constexpr int kMinutesPerOffsetUnit = 30;
