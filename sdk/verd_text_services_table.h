#pragma once
// "VerdTextServices": rich text services. Version 0x10000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct VerdTextServicesTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kVerdTextServicesVersion = 0x10000;
