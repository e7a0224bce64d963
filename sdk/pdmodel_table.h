#pragma once
// "PDModel": documents, pages and annotations of the document model. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct PDModelTable {
  VerdTableHeader header;

  // ==== documents and pages ====
  // ==== end documents and pages ====

  // ==== text encoding ====
  // ==== end text encoding ====

  // ==== document flags and selections ====
  // ==== end document flags and selections ====
};

inline constexpr std::uint32_t kPDModelVersion = 0x50000;
