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
  /// The host script in which document texts without a mark are read and
  /// written when no other is named (0, UTF-8, in this host).
  std::int32_t (*HostEncoding)();
  // ==== end text encoding ====

  // ==== document flags and selections ====
  // ==== end document flags and selections ====
};

inline constexpr std::uint32_t kPDModelVersion = 0x50000;
