#pragma once
// The record behind a PDEFont: a font dictionary, and for a font made from a
// system font the scratch document it is built in and what finishing needs.

#include <qpdf/QPDFObjectHandle.hh>

#include <array>
#include <cstdint>
#include <vector>

#include "host/text/fonts/to_unicode_text.h"
#include "verd_font_types.h"

struct PDEFontRec {
  ZilDoc scratch = nullptr;  // owned: closed with the font; null over an existing dictionary
  ZilObj dict;
  PDSysFont source = nullptr;
  std::uint32_t flags = 0;
  bool cid = false;
  bool finished = false;
  /// Simple font: the Unicode value of each code (0 none).
  std::array<std::uint16_t, 256> unicodes{};
  /// CID font: the UTF-16 codes it maps, ascending.
  std::vector<std::uint32_t> codes;
};

namespace verdant {

class LowLevelDocument;

/// A new font record with a scratch document of its own.
PDEFont NewScratchFont(PDSysFont source, std::uint32_t flags, bool cid);
/// A font record over an existing font dictionary.
PDEFont WrapFontDict(ZilObj dict);
/// Ends a record and its scratch document.
void DestroyFont(PDEFont font);

/// The record of a live handle; raises kErrBadParameter for null or an
/// unknown one, naming `operation`.
PDEFontRec& FontRecordOf(PDEFont font, const char* operation);

/// The scratch document of a created font.
LowLevelDocument& ScratchDocumentOf(const PDEFontRec& font);

/// The font dictionary as qpdf holds it.
QPDFObjectHandle FontDictOf(const PDEFontRec& font, const char* operation);

}  // namespace verdant
