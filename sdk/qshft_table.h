#pragma once
// "QSHFT": the script engine. Version 0x100.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct QSHFTTable {
  VerdTableHeader header;

  // ==== registrations ====
  // ==== end registrations ====
};

inline constexpr std::uint32_t kQSHFTVersion = 0x100;
