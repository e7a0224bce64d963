#pragma once
// "WebLink": web links. Version 0x2.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct WebLinkTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kWebLinkVersion = 0x2;
