/*
 * Writes PDF font dictionaries with one-byte codes for fonts installed on the system, in two
 * steps. BuildSimpleFont makes the dictionary and leaves it in the record, together with the
 * Unicode value of each code; FinishSimpleFont then needs both to embed the font file and write
 * /ToUnicode. Codes 32 to 255 reach their glyphs in one of two ways: through code page 1252 and
 * the face's Unicode map, or through the encoding built into the font. Widths, /Encoding and the
 * stored Unicode values follow that one choice, so they describe the same glyphs.
 */
#include "host/text/fonts/simple_font_writer.h"

#include "host/text/fonts/sys_font_catalog.h"

#include <map>
#include <vector>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/text/fonts/code_page_unicodes.h"
#include "host/text/fonts/font_file_embedding.h"
#include "host/text/fonts/standard_font_metrics.h"
#include "pdfedit_write_table.h"

namespace verdant {

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
constexpr std::int32_t kWinAnsiCodePage = 1252;

bool IsTrueTypeKind(std::int32_t kind) {
  return kind == kSysFontKindTrueType || kind == kSysFontKindTrueTypeCollection;
}

// The glyph a code reaches through the font's own (built-in) encoding.
FT_UInt BuiltInGlyph(FT_Face face, int code) {
  for (const FT_Encoding encoding :
       {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_MS_SYMBOL}) {
    if (FT_Select_Charmap(face, encoding) != 0) continue;
    // Symbol fonts usually place their codes in the private range from U+F000, so code 0x41 is
    // looked up as 0xF041; the Adobe encodings take the code as it is.
    const FT_ULong charCode = encoding == FT_ENCODING_MS_SYMBOL ? 0xF000u + code : code;
    const FT_UInt glyph = FT_Get_Char_Index(face, charCode);
    // Glyph 0 is the missing glyph, so a map without this code passes the question on to the next
    // one.
    if (glyph != 0) return glyph;
  }
  return 0;
}

// The Unicode value of each glyph that the font's Unicode map reaches.
std::map<FT_UInt, std::uint16_t> UnicodeOfGlyphs(FT_Face face) {
  std::map<FT_UInt, std::uint16_t> unicodes;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return unicodes;
  FT_UInt glyph = 0;
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    // Codes come in rising order and try_emplace keeps the first, so a glyph shared by U+0020 and
    // U+00A0 stands for U+0020. Codes above 0xFFFF do not fit the 16-bit table.
    if (code <= 0xFFFF) unicodes.try_emplace(glyph, static_cast<std::uint16_t>(code));
  }
  return unicodes;
}

std::array<std::uint16_t, 256> BuiltInUnicodes(FT_Face face) {
  // The Unicode map is read to its end first, because BuiltInGlyph selects other charmaps on the
  // same face.
  const std::map<FT_UInt, std::uint16_t> byGlyph = UnicodeOfGlyphs(face);
  std::array<std::uint16_t, 256> unicodes{};
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const auto found = byGlyph.find(BuiltInGlyph(face, code));
    // A code without a glyph, or whose glyph has no Unicode value, keeps 0, which FinishSimpleFont
    // takes as unmapped.
    if (found != byGlyph.end()) unicodes[code] = found->second;
  }
  return unicodes;
}

}  // namespace

void WriteSimpleWidths(QPDFObjectHandle dict, const PDSysFontRec& source,
                       const std::array<std::uint16_t, 256>& unicodes) {
  const FontFace face = OpenFace(source.file, source.index);
  FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE);
  std::vector<FT_UInt> glyphs(256, 0);
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (unicodes[code] != 0) glyphs[code] = FT_Get_Char_Index(face.get(), unicodes[code]);
  }
  QPDFObjectHandle widths = QPDFObjectHandle::newArray();
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    // Codes without a glyph still add a 0: the array needs one entry for each code from 32 to 255,
    // 224 in total, or later widths would belong to the wrong codes.
    const int width = glyphs[code] != 0 ? GlyphAdvance(face.get(), glyphs[code]) : 0;
    widths.appendItem(QPDFObjectHandle::newInteger(width));
  }
  dict.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(kFirstCode));
  dict.replaceKey("/LastChar", QPDFObjectHandle::newInteger(kLastCode));
  dict.replaceKey("/Widths", widths);
}

void BuildSimpleFont(PDEFontRec& font) {
  const PDSysFontRec& source = *font.source;
  LowLevelDocument& document = ScratchDocumentOf(font);
  const FontFace face = OpenFace(source.file, source.index);
  const bool embed = (font.flags & kCreateFontEmbed) != 0;
  const bool winAnsi = (font.flags & kCreateFontWinAnsi) != 0;
  // A URW face standing in for a standard font is named as that font when
  // it is not embedded, so every reader finds it.
  const std::string standardName = embed ? std::string() : StandardNameOfFace(font.source);
  const std::string baseFont = standardName.empty() ? source.postScriptName : standardName;

  font.unicodes = winAnsi ? CodePageUnicodes(kWinAnsiCodePage) : BuiltInUnicodes(face.get());
  QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  dict.replaceKey("/Subtype",
                  QPDFObjectHandle::newName(IsTrueTypeKind(source.kind) ? "/TrueType" : "/Type1"));
  dict.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + baseFont));
  // With no /Encoding a reader falls back on the font's built-in encoding, which is the one
  // BuiltInUnicodes followed.
  if (winAnsi) dict.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
  if ((font.flags & kCreateFontWidths) != 0 || !standardName.empty() || embed) {
    if (winAnsi) {
      WriteSimpleWidths(dict, source, font.unicodes);
    } else {
      // Measured by glyph and not through font.unicodes, since a built-in glyph without a Unicode
      // value still has a width.
      QPDFObjectHandle widths = QPDFObjectHandle::newArray();
      for (int code = kFirstCode; code <= kLastCode; ++code) {
        const FT_UInt glyph = BuiltInGlyph(face.get(), code);
        widths.appendItem(
            QPDFObjectHandle::newInteger(glyph ? GlyphAdvance(face.get(), glyph) : 0));
      }
      dict.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(kFirstCode));
      dict.replaceKey("/LastChar", QPDFObjectHandle::newInteger(kLastCode));
      dict.replaceKey("/Widths", widths);
    }
  }
  dict.replaceKey("/FontDescriptor",
                  NewFontDescriptor(document.pdf(), source, face.get(), baseFont, !winAnsi));
  font.dict = WrapObject(document, document.pdf().makeIndirectObject(dict));
}

void FinishSimpleFont(PDEFontRec& font) {
  LowLevelDocument& document = ScratchDocumentOf(font);
  QPDFObjectHandle dict = FontDictOf(font, "PDFEditWrite.FinishFont");
  if ((font.flags & kCreateFontEmbed) != 0) {
    EmbedFontFile(document.pdf(), dict.getKey("/FontDescriptor"), *font.source);
  }
  std::vector<CodeMapping> map;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (font.unicodes[code] != 0)
      map.push_back({static_cast<std::uint32_t>(code), font.unicodes[code]});
  }
  // With nothing mapped the font goes without /ToUnicode.
  if (map.empty()) return;
  QPDFObjectHandle toUnicode = document.pdf().newStream();
  toUnicode.replaceStreamData(SingleByteToUnicode(font.source->postScriptName + "-UCS", map),
                              QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  dict.replaceKey("/ToUnicode", toUnicode);
}

}  // namespace verdant
