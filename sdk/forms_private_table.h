#pragma once
// "FormsPrivateHFT": private form services. Version 0x10000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct FormsPrivateHFTTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kFormsPrivateHFTVersion = 0x10000;
