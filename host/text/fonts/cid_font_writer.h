#pragma once
// Type0 fonts whose codes are UTF-16 units, made from system fonts.

#include "host/text/fonts/page_content_font.h"

namespace verdant {

/// True when the font's outlines can be a CID font's descendant.
bool CanBecomeCidFont(const PDSysFontRec& font);

/// Builds the Type0 dictionary, its descendant and the encoding CMap.
void BuildCidFont(PDEFontRec& font);
/// Embeds the font file and writes /ToUnicode.
void FinishCidFont(PDEFontRec& font);

}  // namespace verdant
