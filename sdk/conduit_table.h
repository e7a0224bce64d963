#pragma once
// "Conduit": HTTP connections and requests. Version 0x70500.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct ConduitTable {
  VerdTableHeader header;

  // ==== connections ====
  // ==== end connections ====
};

inline constexpr std::uint32_t kConduitVersion = 0x70500;
