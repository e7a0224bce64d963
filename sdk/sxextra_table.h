#pragma once
// "SXExtra": host texts, cabinets and times. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct SXExtraTable {
  VerdTableHeader header;

  // ==== texts ====
  // ==== end texts ====

  // ==== cabinets ====
  // ==== end cabinets ====

  // ==== times ====
  // ==== end times ====
};

inline constexpr std::uint32_t kSXExtraVersion = 0x60000;
