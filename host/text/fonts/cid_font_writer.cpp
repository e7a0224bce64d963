/*
 * Turns a system font into a Type0 font addressed by UTF-16 code units, in two steps that share
 * one PDEFontRec. BuildCidFont walks the face's Unicode map, uses glyph numbers as CIDs, and
 * writes the encoding CMap, the widths and the dictionaries. It leaves the character codes in
 * font.codes and the result in font.dict. FinishCidFont must come after it, because it finds the
 * descriptor through that dictionary and makes /ToUnicode from those codes.
 */
#include "host/text/fonts/cid_font_writer.h"

#include <algorithm>
#include <vector>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_file_embedding.h"

namespace verdant {

namespace {

// Written as /DW, the width of CIDs that /W does not list. WidthArray lists every mapped glyph, so
// this reaches only the others, such as glyph 0.
constexpr int kDefaultWidth = 1000;
constexpr std::uint32_t kSurrogateFirst = 0xD800;
constexpr std::uint32_t kSurrogateLast = 0xDFFF;

// Adds the slash that QPDF expects in a name, so callers pass the text without one.
QPDFObjectHandle Name(const std::string& name) { return QPDFObjectHandle::newName("/" + name); }

// Used for both the CMap and the descendant font, whose character collections have to agree.
QPDFObjectHandle IdentitySystemInfo() {
  QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
  info.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
  info.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
  info.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
  return info;
}

// Every BMP character the face maps, with its glyph; CIDs are glyph numbers.
std::vector<CodeMapping> UnicodeGlyphs(FT_Face face) {
  std::vector<CodeMapping> map;
  // A face without a Unicode charmap gives an empty map, which BuildCidFont reports as an error.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return map;
  FT_UInt glyph = 0;
  // FreeType sets glyph to 0 when the charmap has no more characters, so that ends the walk; glyph
  // 0 itself never enters the map.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    // Codes come in ascending order, so the first one beyond the BMP ends the search. Such
    // characters would need two UTF-16 units, and each code here is one.
    if (code > 0xFFFF) break;
    // A lone surrogate is half of a pair and stands for no character.
    if (code >= kSurrogateFirst && code <= kSurrogateLast) continue;
    map.push_back({static_cast<std::uint32_t>(code), glyph});
  }
  return map;
}

// /W as runs of consecutive CIDs: first [w1 w2 ...].
QPDFObjectHandle WidthArray(FT_Face face, std::vector<std::uint32_t> glyphs) {
  // Several characters can share a glyph, so the list is sorted and stripped of repeats before
  // runs are formed. Glyphs 5, 3, 4, 9, 4 become 3, 4, 5, 9 and are written as 3 [w3 w4 w5] 9
  // [w9].
  std::ranges::sort(glyphs);
  const auto [first, last] = std::ranges::unique(glyphs);
  glyphs.erase(first, last);
  QPDFObjectHandle widths = QPDFObjectHandle::newArray();
  std::size_t i = 0;
  while (i < glyphs.size()) {
    QPDFObjectHandle run = QPDFObjectHandle::newArray();
    const std::size_t start = i;
    // The body runs before the test, so every run holds at least one width and i always moves on.
    do {
      run.appendItem(QPDFObjectHandle::newInteger(GlyphAdvance(face, glyphs[i])));
      ++i;
    } while (i < glyphs.size() && glyphs[i] == glyphs[i - 1] + 1);
    widths.appendItem(QPDFObjectHandle::newInteger(glyphs[start]));
    widths.appendItem(run);
  }
  return widths;
}

}  // namespace

bool CanBecomeCidFont(const PDSysFontRec& font) {
  return font.kind == kSysFontKindTrueType || font.kind == kSysFontKindOpenTypeCFF;
}

void BuildCidFont(PDEFontRec& font) {
  const PDSysFontRec& source = *font.source;
  // Embeddability is tested here although the file is embedded only in FinishCidFont, so an
  // unsuitable font fails before any PDF object is made.
  if (!CanBecomeCidFont(source) || !CanEmbedFontFile(source)) {
    RaiseError(kErrBadParameter, "the font " + source.postScriptName + " in " + source.file +
                                     " cannot become an embedded CID font");
  }
  LowLevelDocument& document = ScratchDocumentOf(font);
  QPDF& pdf = document.pdf();
  const FontFace face = OpenFace(source.file, source.index);
  const std::vector<CodeMapping> map = UnicodeGlyphs(face.get());
  if (map.empty()) {
    RaiseError(kErrBadParameter, "the font " + source.postScriptName + " maps no characters");
  }
  std::vector<std::uint32_t> glyphs;
  // The codes stay in the font record for FinishCidFont, while the glyphs serve only the width
  // array below.
  for (const CodeMapping& mapping : map) {
    font.codes.push_back(mapping.code);
    glyphs.push_back(mapping.value);
  }
  // Also the Type0 font's /BaseFont: a source named Nimbus gives Nimbus-UTF16-H, while the
  // descendant keeps plain Nimbus.
  const std::string cmapName = source.postScriptName + "-UTF16-H";
  QPDFObjectHandle encoding = pdf.newStream();
  QPDFObjectHandle encodingDict = encoding.getDict();
  encodingDict.replaceKey("/Type", Name("CMap"));
  encodingDict.replaceKey("/CMapName", Name(cmapName));
  encodingDict.replaceKey("/CIDSystemInfo", IdentitySystemInfo());
  // The null filter and parameters mark the data as unencoded.
  encoding.replaceStreamData(UnicodeToCidCMap(cmapName, map), QPDFObjectHandle::newNull(),
                             QPDFObjectHandle::newNull());

  const bool trueType = source.kind == kSysFontKindTrueType;
  QPDFObjectHandle descendant = QPDFObjectHandle::newDictionary();
  descendant.replaceKey("/Type", Name("Font"));
  descendant.replaceKey("/Subtype", Name(trueType ? "CIDFontType2" : "CIDFontType0"));
  descendant.replaceKey("/BaseFont", Name(source.postScriptName));
  descendant.replaceKey("/CIDSystemInfo", IdentitySystemInfo());
  descendant.replaceKey("/FontDescriptor",
                        NewFontDescriptor(pdf, source, face.get(), source.postScriptName, true));
  descendant.replaceKey("/DW", QPDFObjectHandle::newInteger(kDefaultWidth));
  descendant.replaceKey("/W", WidthArray(face.get(), glyphs));
  // CIDs already are glyph numbers, so the map is the identity. The key belongs to CIDFontType2
  // only, hence the test.
  if (trueType) descendant.replaceKey("/CIDToGIDMap", Name("Identity"));

  QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
  dict.replaceKey("/Type", Name("Font"));
  dict.replaceKey("/Subtype", Name("Type0"));
  dict.replaceKey("/BaseFont", Name(cmapName));
  dict.replaceKey("/Encoding", encoding);
  QPDFObjectHandle descendants = QPDFObjectHandle::newArray();
  descendants.appendItem(pdf.makeIndirectObject(descendant));
  dict.replaceKey("/DescendantFonts", descendants);
  // Set last, so an error raised earlier leaves font.dict as it was.
  font.dict = WrapObject(document, pdf.makeIndirectObject(dict));
}

void FinishCidFont(PDEFontRec& font) {
  LowLevelDocument& document = ScratchDocumentOf(font);
  QPDFObjectHandle dict = FontDictOf(font, "PDFEditWrite.FinishFont");
  QPDFObjectHandle descendant = dict.getKey("/DescendantFonts").getArrayItem(0);
  EmbedFontFile(document.pdf(), descendant.getKey("/FontDescriptor"), *font.source);
  QPDFObjectHandle toUnicode = document.pdf().newStream();
  // The codes are themselves Unicode values, so each one maps to itself.
  toUnicode.replaceStreamData(
      IdentityUnicodeToUnicode(font.source->postScriptName + "-UCS", font.codes),
      QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  dict.replaceKey("/ToUnicode", toUnicode);
}

}  // namespace verdant
