#pragma once
// "PagePDEContent": the page content of a page. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PagePDEContentTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPagePDEContentVersion = 0x40000;
