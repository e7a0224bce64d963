#pragma once
// Simple (single-byte) font dictionaries made from system fonts.

#include <qpdf/QPDFObjectHandle.hh>

#include <array>
#include <cstdint>

#include "host/text/fonts/page_content_font.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant {

/// Builds the dictionary of a new record: /Subtype, /BaseFont, /Encoding,
/// widths and descriptor. The font file and ToUnicode wait for finishing.
void BuildSimpleFont(PDEFontRec& font);
/// Embeds the file (with kCreateFontEmbed) and writes /ToUnicode.
void FinishSimpleFont(PDEFontRec& font);

/// Writes /FirstChar 32, /LastChar 255 and /Widths for codes standing for
/// these Unicode values, measured in the system font.
void WriteSimpleWidths(QPDFObjectHandle dict, const PDSysFontRec& source,
                       const std::array<std::uint16_t, 256>& unicodes);

}  // namespace verdant
