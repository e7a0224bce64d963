#pragma once
// "PDFEditWrite": writing page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDFEditWriteTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPDFEditWriteVersion = 0x40000;
