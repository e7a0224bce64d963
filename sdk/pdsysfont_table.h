#pragma once
// "PDSysFont": the system's fonts. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDSysFontTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPDSysFontVersion = 0x40000;
