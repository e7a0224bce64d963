#pragma once
// "PDSysFont": the system's fonts. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_font_types.h"
#include "verd_table.h"

struct PDSysFontTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
  // The fonts that fontconfig lists (and FreeType reads), found once per run.
  // A PDSysFont stays valid until the host exits; nobody releases it.
  /// Calls the procedure for each font, in a stable order, until it answers
  /// false.
  void (*EnumerateFonts)(PDSysFontEnumProc proc, void* clientData);
  /// Fills a zeroed record whose size word is set; a wrong size raises
  /// kErrBadParameter.
  void (*GetAttributes)(PDSysFont font, PDSysFontAttributes* attributes);
  /// The font's PostScript name ("DejaVuSans-Bold") as an atom.
  SXAtom (*NameAtom)(PDSysFont font);
  /// The font's platform names in a new record (the caller's, given back to
  /// ReleasePlatformData); null when the font has no family name.
  PDSysFontPlatformData* (*AcquirePlatformData)(PDSysFont font);
  void (*ReleasePlatformData)(PDSysFontPlatformData* data);

  /// The advance of a glyph of one of the fourteen standard fonts (its base
  /// font name, such as "Helvetica-Bold"), in 1/1000 em, read from the
  /// installed URW font that stands in for it; -1 when the font lacks the
  /// glyph. An unknown font, or none installed, raises kErrBadParameter.
  std::int32_t (*StandardGlyphWidth)(SXAtom baseFont, SXAtom glyphName);
};

inline constexpr std::uint32_t kPDSysFontVersion = 0x40000;
