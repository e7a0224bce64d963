#pragma once
// "VerdViewBramble": dialog toolkit suites. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct VerdViewBrambleTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kVerdViewBrambleVersion = 0x50000;
