/*
 * Describes five single-byte encodings and works out the Unicode values of their codes. The
 * difference lists are kept as plain text, split into words, and some glyph names are swapped for
 * those GlyphNameOfUnicode gives before Rows stores them. A caller first gets a row from
 * FindCodePage; UnicodesOf then lays corrections over the host's table for that code page, and
 * UnicodeRangesOf folds the outcome into runs. The rows are built on the first lookup with calls
 * into gHost, so the host tables must be in place by then.
 */
#include "appearance/fonts/code_page_table.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "appearance/traverse/glyph_names.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::uint16_t kFirstCode = 0x20;
constexpr std::uint16_t kLastCode = 0xFF;
constexpr std::uint16_t kBullet = 0x2022;

// The Differences of each row, written as the arrays read.
constexpr const char* kPDFDocDifferences =
    "24 breve caron circumflex dotaccent hungarumlaut ogonek ring tilde 39 quotesingle 96 grave "
    "128 bullet dagger daggerdbl ellipsis emdash endash florin fraction guilsinglleft "
    "guilsinglright minus perthousand quotedblbase quotedblleft quotedblright quoteleft "
    "quoteright quotesinglbase trademark fi fl Lslash OE Scaron Ydieresis Zcaron dotlessi lslash "
    "oe scaron zcaron 160 Euro 164 currency 166 brokenbar 168 dieresis copyright ordfeminine 172 "
    "logicalnot .notdef registered macron degree plusminus twosuperior threesuperior acute mu "
    "183 periodcentered cedilla onesuperior ordmasculine 188 onequarter onehalf threequarters "
    "192 Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex "
    "Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde "
    "Odieresis multiply Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls "
    "agrave aacute acircumflex atilde adieresis aring ae ccedilla egrave eacute ecircumflex "
    "edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute ocircumflex otilde "
    "odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis";

constexpr const char* kCP1250Differences =
    "140 Sacute Tcaron 143 Zacute 156 sacute tcaron 159 zacute nbspace caron breve Lslash 165 "
    "Aogonek 170 Scedilla 173 sfthyphen 175 Zdot 178 ogonek lslash 181 mu1 183 middot 185 "
    "aogonek scedilla 188 Lcaron hungarumlaut lcaron zdot Racute 195 Abreve 197 Lacute Cacute "
    "200 Ccaron 202 Eogonek 204 Ecaron 207 Dcaron Dslash Nacute Ncaron 213 Odblacute 216 Rcaron "
    "Uring 219 Udblacute 222 Tcedilla 224 racute 227 abreve 229 lacute cacute 232 ccaron 234 "
    "eogonek 236 ecaron 239 dcaron dmacron nacute ncaron 245 odblacute 248 rcaron uring 251 "
    "udblacute 254 tcedilla dotaccent";

// Codes 192 to 255 follow as the two runs of Cyrillic letter names.
constexpr const char* kCP1251Differences =
    "128 afii10051 afii10052 131 afii10100 138 afii10058 140 afii10059 afii10061 afii10060 "
    "afii10145 afii10099 154 afii10106 156 afii10107 afii10109 afii10108 afii10193 nbspace "
    "afii10062 afii10110 afii10057 165 afii10050 168 afii10023 170 afii10053 173 sfthyphen 175 "
    "afii10056 178 afii10055 afii10103 afii10098 mu1 183 middot afii10071 afii61352 afii10101 "
    "188 afii10105 afii10054 afii10102 afii10104";

constexpr const char* kCP1252Differences =
    "160 nbspace 173 sfthyphen 175 overscore 181 mu1 183 middot";

constexpr const char* kCP1253Differences =
    "160 nbspace dieresistonos Alphatonos 173 sfthyphen 175 afii00208 180 tonos mu1 183 middot "
    "Epsilontonos Etatonos Iotatonos 188 Omicrontonos 190 Upsilontonos Omegatonos "
    "iotadieresistonos Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi "
    "Omicron Pi Rho 211 Sigma Tau Upsilon Phi Chi Psi Omega Iotadieresis Upsilondieresis "
    "alphatonos epsilontonos etatonos iotatonos upsilondieresistonos alpha beta gamma delta "
    "epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma1 sigma tau upsilon "
    "phi chi psi omega iotadieresis upsilondieresis omicrontonos upsilontonos omegatonos";

// Splits on white space. The adjacent literals of a list are joined beforehand, so a piece that
// another follows must end in a space, or two names would fuse into one.
std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Code page 1250 letters whose old glyph names the installed fonts lack, so
// renderers that look glyphs up by name draw nothing for them.
constexpr std::array<std::uint8_t, 10> kCP1250Respelled = {0xAF, 0xBF, 0xD0, 0xD5, 0xDB,
                                                           0xDE, 0xF0, 0xF5, 0xFB, 0xFE};
constexpr std::int32_t kCentralEuropean = 1250;

// Digits throughout make a code; names such as mu1 or afii10051 hold digits too but stay names. An
// empty word is no code.
bool IsCode(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

/// The 1250 differences, those letters named as the fonts name their characters.
std::vector<std::string> CP1250Differences() {
  std::vector<std::string> words = Words(kCP1250Differences);
  std::array<std::uint16_t, 256> unicodes{};
  // The host's own values are read here, not those of UnicodesOf, because AdjustmentsOf sets these
  // same ten codes to 0 for 1250 and their characters would be lost.
  gHost.coreTool->CodePageUnicodes(kCentralEuropean, unicodes.data());
  // The code that the next name belongs to. In "140 Sacute Tcaron 143 Zacute", Sacute gets 140,
  // Tcaron 141 by the increment below, and 143 then jumps ahead for Zacute.
  std::size_t code = 0;
  for (std::string& word : words) {
    if (IsCode(word)) {
      code = std::stoul(word);
      continue;
    }
    // Zdot follows the number 175, which is 0xAF, so it is respelled; Lslash, reached at 163, is
    // not among the ten and stays.
    const bool respelled =
        std::find(kCP1250Respelled.begin(), kCP1250Respelled.end(), code) != kCP1250Respelled.end();
    if (respelled && code < unicodes.size()) {
      const std::string name = GlyphNameOfUnicode(unicodes[code]);
      // Without a name for the character the old spelling stays, so the list keeps its length and
      // later names keep their codes.
      if (!name.empty()) word = name;
    }
    ++code;
  }
  return words;
}

// Old names of characters that several code pages share, which the installed
// fonts spell otherwise.
struct OldSpelling {
  const char* name;
  char32_t character;
};
constexpr OldSpelling kOldSpellings[] = {
    {"nbspace", U'\u00A0'}, {"sfthyphen", U'\u00AD'}, {"overscore", U'\u00AF'},
    {"mu1", U'\u00B5'},     {"middot", U'\u00B7'},
};

/// The words with those names spelt as the fonts spell their characters.
std::vector<std::string> FontSpellings(std::vector<std::string> words) {
  // Words are swapped one for one, in place; adding or dropping one would shift the codes of the
  // names after it.
  for (std::string& word : words) {
    for (const OldSpelling& old : kOldSpellings) {
      if (word != old.name) continue;
      const std::string name = GlyphNameOfUnicode(old.character);
      if (!name.empty()) word = name;
    }
  }
  return words;
}

// afiiFIRST to afiiLAST, leaving out one.
void AppendAfiiRun(std::vector<std::string>& words, int first, int last, int skipped) {
  // Both ends are included: 10017 to 10049 gives 33 numbers, and 32 names once 10023 is left out.
  for (int number = first; number <= last; ++number) {
    if (number != skipped) words.push_back("afii" + std::to_string(number));
  }
}

std::vector<std::string> CP1251Differences() {
  // The text ends with four names from 188 on, so the last one has code 191 and the appended names
  // carry on at 192 without a number of their own. The two skipped letters, 10023 and 10071, are
  // already in the text at 168 and 184.
  std::vector<std::string> words = Words(kCP1251Differences);
  AppendAfiiRun(words, 10017, 10049, 10023);  // codes 192 to 223
  AppendAfiiRun(words, 10065, 10097, 10071);  // codes 224 to 255
  return words;
}

// Corrections of the host's code-page values, and codes left unmapped.
struct Adjustments {
  // Pairs of a code and the Unicode value that takes the place of the host's.
  std::vector<std::pair<std::uint8_t, std::uint16_t>> replaced;
  std::vector<std::uint8_t> unmapped;
};

// In every code page: 7F is the bullet; these codes have no entry.
constexpr std::array<std::uint8_t, 5> kUnmappedEverywhere = {0x95, 0xA0, 0xAD, 0xB5, 0xB7};

Adjustments AdjustmentsOf(std::int32_t codePage) {
  switch (codePage) {
    case 1250:
      // The 1250 differences name none of 0x83, 0x88 and 0x98, so the glyphs there come from the
      // base encoding; these values are those of its florin, circumflex and tilde.
      return {{{0x83, 0x0192}, {0x88, 0x02C6}, {0x98, 0x02DC}},
              {0xAF, 0xBF, 0xD0, 0xD5, 0xDB, 0xDE, 0xF0, 0xF5, 0xFB, 0xFE}};
    case 1251:
      return {{{0x88, 0x02C6}, {0x98, 0x02DC}}, {}};
    case 1252:
      return {{}, {0xAF}};
    case 1253:
      // Codes such as 0x8A, 0xD2 and 0xFF are absent from the 1253 differences and so follow the
      // Latin characters of the base encoding. 0xC4, 0xD9 and 0xEC are named Delta, Omega and mu
      // there, but get the increment, ohm and micro signs instead of the Greek letters.
      return {{{0x88, 0x02C6},
               {0x8A, 0x0160},
               {0x8C, 0x0152},
               {0x8E, 0x017D},
               {0x98, 0x02DC},
               {0x9A, 0x0161},
               {0x9C, 0x0153},
               {0x9E, 0x017E},
               {0x9F, 0x0178},
               {0xAA, 0x00AA},
               {0xD2, 0x00D2},
               {0xFF, 0x00FF},
               {0xC4, 0x2206},
               {0xD9, 0x2126},
               {0xEC, 0x00B5}},
              {0xE0}};
    default:
      return {};
  }
}

const std::vector<CodePageRow>& Rows() {
  // Built once and not changed afterwards, so the row pointers that FindCodePage hands out stay
  // valid. The four codespaces leave out 0x95, in step with kUnmappedEverywhere.
  static const std::vector<CodePageRow> rows = {
      {"PDFDocEncoding", nullptr, 0, Words(kPDFDocDifferences), {}},
      {"WinCP1250",
       "WinAnsiEncoding",
       kCentralEuropean,
       FontSpellings(CP1250Differences()),
       {{0x20, 0x80}, {0x82, 0x8F}, {0x91, 0x94}, {0x96, 0xFF}}},
      {"WinCP1251",
       "WinAnsiEncoding",
       1251,
       FontSpellings(CP1251Differences()),
       {{0x20, 0x94}, {0x96, 0xFF}}},
      {"WinCP1252",
       "WinAnsiEncoding",
       1252,
       FontSpellings(Words(kCP1252Differences)),
       {{0x20, 0x80}, {0x82, 0x8C}, {0x8E, 0x8E}, {0x91, 0x94}, {0x96, 0x9C}, {0x9E, 0xFF}}},
      {"WinCP1253",
       "WinAnsiEncoding",
       1253,
       FontSpellings(Words(kCP1253Differences)),
       {{0x20, 0x80}, {0x82, 0x8C}, {0x8E, 0x8E}, {0x91, 0x94}, {0x96, 0x9C}, {0x9E, 0xFF}}},
  };
  return rows;
}

}  // namespace

const CodePageRow* FindCodePage(SXAtom name) {
  for (const CodePageRow& row : Rows()) {
    if (gHost.core->InternAtom(row.name) == name) return &row;
  }
  return nullptr;
}

std::vector<std::uint16_t> UnicodesOf(const CodePageRow& row) {
  std::vector<std::uint16_t> unicodes(256, 0);
  // A row without a code page still answers 256 entries, all 0, so callers may index by any byte.
  if (row.codePage == 0) return unicodes;
  gHost.coreTool->CodePageUnicodes(row.codePage, unicodes.data());
  for (std::uint16_t code = 0; code < kFirstCode; ++code) unicodes[code] = 0;
  unicodes[0x7F] = kBullet;
  // The gaps common to the code pages are cleared before the page's replacements go in, so a
  // replacement for one of them would win; the page's own gaps are cleared last.
  for (const std::uint8_t code : kUnmappedEverywhere) unicodes[code] = 0;
  const Adjustments adjustments = AdjustmentsOf(row.codePage);
  for (const auto& [code, unicode] : adjustments.replaced) unicodes[code] = unicode;
  for (const std::uint8_t code : adjustments.unmapped) unicodes[code] = 0;
  return unicodes;
}

std::vector<UnicodeRange> UnicodeRangesOf(const CodePageRow& row) {
  std::vector<UnicodeRange> ranges;
  if (row.codePage == 0) return ranges;
  const std::vector<std::uint16_t> unicodes = UnicodesOf(row);
  // The 16-bit counter can pass 0xFF and end the loop; an 8-bit one would wrap to 0.
  for (std::uint16_t code = kFirstCode; code <= kLastCode; ++code) {
    if (unicodes[code] == 0) continue;
    if (!ranges.empty()) {
      UnicodeRange& last = ranges.back();
      // In 1252, 0x20 to 0x7E map to themselves and form one run; 0x7F maps to 0x2022, which
      // breaks the rise and starts another. A cleared code also ends a run: 0xA1 to 0xAC stops
      // there because 0xAD is skipped, and 0xAE no longer equals lastCode + 1.
      const bool follows = last.lastCode + 1 == code &&
                           last.firstUnicode + (code - last.firstCode) == unicodes[code];
      if (follows) {
        last.lastCode = code;
        continue;
      }
    }
    ranges.push_back({code, code, unicodes[code]});
  }
  return ranges;
}

}  // namespace vidadi
