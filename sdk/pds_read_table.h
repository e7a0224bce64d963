#pragma once
// "PDSRead": reading the logical structure tree. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDSReadTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPDSReadVersion = 0x60000;
