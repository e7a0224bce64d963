#pragma once
// "DigSigPrivHFT": drawing annotation appearances into page pictures.
// Version 1. Imported by name; optional.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstdint>

#include "verd_table.h"

struct DigSigPrivTable {
  VerdTableHeader header;

  // ==== annotation appearances ====
  /// A new content stream of the target document that paints the normal
  /// appearance of each annotation (of the page's document) at its
  /// rectangle, in page space; the forms it paints are copied into the
  /// target and named in `resources` (a dictionary of the target). The null
  /// object when none of them has an appearance.
  ZilObj (*DrawAnnotAppearances)(ZilDoc target, PDPage page, const PDAnnot* annots,
                                 std::int32_t count, ZilObj resources);
  // ==== end annotation appearances ====
};

inline constexpr std::uint32_t kDigSigPrivVersion = 1;
