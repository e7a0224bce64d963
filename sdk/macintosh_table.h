#pragma once
// "Macintosh": desktop services: clipboard, sound and the like. Version 0x20002.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct MacintoshTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kMacintoshVersion = 0x20002;
