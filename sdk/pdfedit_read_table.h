#pragma once
// "PDFEditRead": reading page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDFEditReadTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
};

inline constexpr std::uint32_t kPDFEditReadVersion = 0x40000;
