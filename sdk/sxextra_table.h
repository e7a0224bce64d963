#pragma once
// "SXExtra": host texts, cabinets and times. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_table.h"

struct SXExtraTable {
  VerdTableHeader header;

  // ==== texts ====
  // ==== end texts ====

  // ==== cabinets ====
  // ==== end cabinets ====

  // ==== times ====
  /// A new time: the current moment in the local zone. The caller destroys it.
  SXTime (*NewTime)();
  /// Sets the moment of a date; a date of unknown offset counts as local
  /// time. kErrBadParameter for a record that is no date.
  void (*SetTimeFromDate)(SXTime time, const DateTimeRec* date);
  /// Keeps the moment and moves the time into the local zone.
  void (*TimeToLocal)(SXTime time);
  /// The date of the time in its zone; day of week 0 is Sunday.
  void (*DateOfTime)(SXTime time, DateTimeRec* date);
  /// Destroys a time from NewTime; null is ignored.
  void (*DestroyTime)(SXTime time);
  // ==== end times ====
};

inline constexpr std::uint32_t kSXExtraVersion = 0x60000;
