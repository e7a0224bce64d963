#pragma once
// "Zil": low-level PDF objects and documents, on the PDF object model. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct ZilTable {
  VerdTableHeader header;

  // ==== objects and documents ====
  // ==== end objects and documents ====
};

inline constexpr std::uint32_t kZilVersion = 0x50000;
