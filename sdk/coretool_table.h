#pragma once
// "CoreTool": tool services and further table lookups. Version 0x80080001.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_table.h"

struct CoreToolTable {
  VerdTableHeader header;

  // ==== tables ====
  /// The same as Core.ImportTable.
  const VerdTableHeader* (*ImportTable)(SXAtom name, std::uint32_t version);
  // ==== end tables ====

  // ==== script and Unicode conversion ====
  // ==== end script and Unicode conversion ====

  // ==== dates and streams ====
  /// Fills the record with the current local date and time, its offset from
  /// UTC, millisecond 0 and day of week 0 for Sunday.
  void (*CurrentDate)(DateTimeRec* date);
  // ==== end dates and streams ====
};

inline constexpr std::uint32_t kCoreToolVersion = 0x80080001;
