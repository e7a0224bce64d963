#pragma once
// "PDFEditRead": reading page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_font_types.h"
#include "verd_table.h"

struct PDFEditReadTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
  // ==== font resources ====
  /// The font's dictionary, owned by the font's document (a created font's
  /// scratch document lives until ReleaseFont).
  ZilObj (*FontObject)(PDEFont font);
  /// True when the dictionary (or its descendant) carries a font file.
  bool (*FontIsEmbedded)(PDEFont font);
  /// Ends a page-content font; null is ignored.
  void (*ReleaseFont)(PDEFont font);
  // ==== end font resources ====
};

inline constexpr std::uint32_t kPDFEditReadVersion = 0x40000;
