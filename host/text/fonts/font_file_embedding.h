#pragma once
// Font descriptors and embedded font files of system fonts.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "host/text/fonts/font_face.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant {

/// True when the whole file of the font can travel as a PDF font file.
bool CanEmbedFontFile(const PDSysFontRec& font);

/// A new indirect FontDescriptor of the face. `symbolic` fonts use their
/// own encoding.
QPDFObjectHandle NewFontDescriptor(QPDF& pdf, const PDSysFontRec& font, FT_Face face,
                                   const std::string& fontName, bool symbolic);

/// Puts the whole font file into the descriptor under the key its format
/// asks for (FontFile, FontFile2, FontFile3). Raises kErrBadParameter for a
/// font CanEmbedFontFile refuses.
void EmbedFontFile(QPDF& pdf, QPDFObjectHandle descriptor, const PDSysFontRec& font);

}  // namespace verdant
