#pragma once
// The system's fonts as fontconfig lists them, read once per run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "verd_font_types.h"

/// One face of an installed font file.
struct PDSysFontRec {
  std::string file;
  int index = 0;  // face within the file
  std::string family;
  std::string style;
  std::string postScriptName;
  std::int32_t kind = kSysFontKindUnknown;
  std::int32_t weight = 400;  // CSS weight
  bool italic = false;
  bool fixedPitch = false;
  std::string stretch;  // a FontStretch name
  std::uint32_t familyId = 0;
  std::string collection;  // "Japan1" ... for CJK fonts, else empty
  // kSysFontUnusable, kSysFontNotEmbeddable: read from the file when first asked
  // (SysFontFlags), as opening every installed face up front is slow.
  mutable std::optional<std::uint32_t> flags;
};

namespace verdant {

/// Every usable face, in PostScript-name order (OpenType and TrueType before
/// Type 1 files of the same name). Built on first use.
const std::vector<PDSysFontRec*>& SystemFonts();

/// The record behind a handle; raises kErrBadParameter for null.
const PDSysFontRec& SysFontOf(PDSysFont font, const char* operation);

/// Whether the face can be used and embedded (kSysFontUnusable,
/// kSysFontNotEmbeddable), read from its file on the first question and kept.
/// Any thread.
std::uint32_t SysFontFlags(const PDSysFontRec& font);

/// The first face whose PostScript name is this, or null.
PDSysFont FindSysFontByPostScriptName(const std::string& name);

/// The face fontconfig picks for a family, weight and slant (its own
/// substitutes included), or null.
PDSysFont MatchSysFont(const std::string& family, bool bold, bool italic);

}  // namespace verdant
