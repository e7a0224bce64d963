#pragma once
// The font-style keys of font descriptors (FontFamily, FontStretch,
// FontWeight): written when missing, and the family read back.

#include "verd_font_types.h"
#include "verd_types.h"

namespace vidadi {

/// Adds the style keys the font's descriptor lacks.
void SetFontDescriptorStyleKeys(ZilObj font, const FontStyleAttributes& attributes);
/// Reads the font's attributes and adds the missing keys without marking
/// the document changed.
void EnsureFontDescriptorStyleKeys(ZilObj font);
/// The descriptor's FontFamily as an atom (added first when missing), or
/// kNullAtom.
SXAtom GetFontFamilyOfFontDict(ZilObj font);

}  // namespace vidadi
