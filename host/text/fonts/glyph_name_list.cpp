#include "host/text/fonts/glyph_name_list.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "host/text/fonts/font_face.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant {

namespace {

struct BaseFace {
  std::string_view postScriptName;
  // A symbol face's charmap lists its own byte codes below U+0100 ("sigma1"
  // at 0x56) as if they were characters; those are passed over.
  bool symbolic;
};

// The installed base faces, read in this order: where two name a glyph or a
// character differently, the earlier one wins. Text faces come before the
// symbol and dingbat faces, whose names only add what the text faces lack.
constexpr std::array<BaseFace, 12> kBaseFaces = {{
    {"NimbusSans-Regular", false},
    {"NimbusRoman-Regular", false},
    {"NimbusMonoPS-Regular", false},
    {"C059-Roman", false},
    {"P052-Roman", false},
    {"URWBookman-Light", false},
    {"URWGothic-Book", false},
    {"NimbusSans-Bold", false},
    {"NimbusRoman-Italic", false},
    {"Z003-MediumItalic", false},
    {"StandardSymbolsPS", true},
    {"D050000L", true},
}};

constexpr std::uint32_t kFirstNonLatin1 = 0x100;
constexpr std::uint32_t kLastUnicode = 0x10FFFF;
constexpr std::size_t kGlyphNameCapacity = 64;  // longer names are not read

struct GlyphNameTables {
  std::unordered_map<std::string, std::uint32_t> unicodeOfName;
  std::unordered_map<std::uint32_t, std::string> nameOfUnicode;
};

bool IsSurrogate(std::uint32_t value) { return value >= 0xD800 && value <= 0xDFFF; }

void ReadFace(FT_Face face, bool symbolic, GlyphNameTables& tables) {
  if (!FT_HAS_GLYPH_NAMES(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return;
  FT_UInt glyph = 0;
  // Characters come in rising order, so a glyph shared by several names the
  // lowest of them.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    std::array<char, kGlyphNameCapacity> name{};
    if (FT_Get_Glyph_Name(face, glyph, name.data(), name.size()) != 0 || name[0] == '\0') continue;
    const auto character = static_cast<std::uint32_t>(code);
    if (character == 0 || character > kLastUnicode || IsSurrogate(character)) continue;
    if (symbolic && character < kFirstNonLatin1) continue;
    tables.unicodeOfName.emplace(name.data(), character);
    tables.nameOfUnicode.emplace(character, name.data());
  }
}

// Fonts do not change while the host runs, so the faces are read once.
const GlyphNameTables& Tables() {
  static const GlyphNameTables tables = [] {
    GlyphNameTables read;
    for (const BaseFace& base : kBaseFaces) {
      const PDSysFont font = FindSysFontByPostScriptName(std::string(base.postScriptName));
      if (font == nullptr) continue;
      const FontFace face = TryOpenFace(font->file, font->index);
      if (face) ReadFace(face.get(), base.symbolic, read);
    }
    return read;
  }();
  return tables;
}

/// The value of hexadecimal digits, or -1 for any other text. Lower-case
/// digits are read too: files written by careless tools use them.
std::int64_t UpperHexValue(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

std::uint32_t ValidCharacter(std::int64_t value) {
  if (value <= 0 || value > kLastUnicode || IsSurrogate(static_cast<std::uint32_t>(value)))
    return 0;
  return static_cast<std::uint32_t>(value);
}

constexpr std::size_t kUniDigits = 4;
constexpr std::size_t kShortestUDigits = 4;
constexpr std::size_t kLongestUDigits = 6;

/// "uniXXXX" (the first of several groups) or "uXXXX" to "uXXXXXX".
std::uint32_t UnicodeOfRuleName(std::string_view name) {
  if (name.starts_with("uni")) {
    const std::string_view digits = name.substr(3);
    if (digits.size() >= kUniDigits && digits.size() % kUniDigits == 0 &&
        UpperHexValue(digits) >= 0)
      return ValidCharacter(UpperHexValue(digits.substr(0, kUniDigits)));
    return 0;
  }
  if (name.starts_with("u")) {
    const std::string_view digits = name.substr(1);
    if (digits.size() >= kShortestUDigits && digits.size() <= kLongestUDigits)
      return ValidCharacter(UpperHexValue(digits));
  }
  return 0;
}

}  // namespace

std::uint32_t UnicodeOfGlyphName(std::string_view name) {
  const auto& known = Tables().unicodeOfName;
  if (const auto found = known.find(std::string(name)); found != known.end()) return found->second;
  const auto period = name.find('.');
  if (period == std::string_view::npos || period == 0) return UnicodeOfRuleName(name);
  return UnicodeOfGlyphName(name.substr(0, period));
}

std::string GlyphNameOfUnicode(std::uint32_t character) {
  if (ValidCharacter(character) == 0) return {};
  const auto& known = Tables().nameOfUnicode;
  const auto found = known.find(character);
  if (found != known.end()) return found->second;
  char name[16] = {};
  std::snprintf(name, sizeof name, character <= 0xFFFF ? "uni%04X" : "u%X", character);
  return name;
}

}  // namespace verdant
