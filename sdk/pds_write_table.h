#pragma once
// "PDSWrite": writing the logical structure tree. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDSWriteTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPDSWriteVersion = 0x60000;
