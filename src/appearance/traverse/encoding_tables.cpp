#include "appearance/traverse/encoding_tables.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

constexpr std::uint8_t kWinAnsiBullet = 0x95;
constexpr std::uint8_t kMacRomanBullet = 0xA5;

// WinAnsiEncoding codes 0x80-0x9F, as the PDF standard lists them (0: none).
constexpr char16_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// MacRomanEncoding codes 0x80-0xFF, as the PDF standard lists them.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0,      0x00C6, 0x00D8,
    0,      0x00B1, 0,      0,      0x00A5, 0x00B5, 0,      0,      0,      0,      0,      0x00AA,
    0x00BA, 0,      0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0,      0x0192, 0,      0,      0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0,      0x00FF, 0x0178, 0x2044, 0x00A4, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0,      0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

bool IsLineEnd(int code) { return code == 0x0A || code == 0x0D; }

/// The PDF text encoding's characters, from the host's own converter.
UnicodeTable PDFTextUnicodes() {
  UnicodeTable table{};
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    unsigned char units[4] = {};
    const std::size_t n = gHost.coreTool->ScriptToUnicode(
        &byte, 1, kScriptPDFText, reinterpret_cast<char*>(units), sizeof units);
    table[code] = n >= 2 ? static_cast<char16_t>((units[0] << 8) | units[1]) : 0;
  }
  return table;
}

ByteTable TowardsEncoding(const UnicodeTable& target, std::uint8_t bullet) {
  const UnicodeTable source = PDFTextUnicodes();
  ByteTable table{};
  for (int code = 0; code < 256; ++code) {
    if (IsLineEnd(code)) {
      table[code] = static_cast<std::uint8_t>(code);
      continue;
    }
    const char16_t character = source[code];
    const auto found = character < 0x20 || character == 0xFFFD
                           ? target.end()
                           : std::find(target.begin() + 0x20, target.end(), character);
    table[code] =
        found == target.end() ? bullet : static_cast<std::uint8_t>(found - target.begin());
  }
  return table;
}

UnicodeTable MacRomanCharacters() {
  UnicodeTable table{};
  for (int code = 0; code < 256; ++code) {
    char16_t value = kNoCharacter;
    if (IsLineEnd(code) || (code >= 0x20 && code < 0x7F))
      value = static_cast<char16_t>(code);
    else if (code >= 0x80 && kMacRomanHigh[code - 0x80] != 0)
      value = kMacRomanHigh[code - 0x80];
    table[code] = value;
  }
  return table;
}

UnicodeTable WinAnsiCharacters() {
  UnicodeTable table{};
  for (int code = 0; code < 256; ++code) {
    char16_t value = kNoCharacter;
    if (IsLineEnd(code) || (code >= 0x20 && code < 0x7F) || code >= 0xA0)
      value = static_cast<char16_t>(code);
    else if (code >= 0x80 && code < 0xA0 && kWinAnsiHigh[code - 0x80] != 0)
      value = kWinAnsiHigh[code - 0x80];
    table[code] = value;
  }
  return table;
}

}  // namespace

const UnicodeTable& WinAnsiUnicodes() {
  static const UnicodeTable table = WinAnsiCharacters();
  return table;
}

const UnicodeTable& MacRomanUnicodes() {
  static const UnicodeTable table = MacRomanCharacters();
  return table;
}

const ByteTable& PDFTextToWinAnsi() {
  static const ByteTable table = TowardsEncoding(WinAnsiUnicodes(), kWinAnsiBullet);
  return table;
}

const ByteTable& PDFTextToMacRoman() {
  static const ByteTable table = TowardsEncoding(MacRomanUnicodes(), kMacRomanBullet);
  return table;
}

}  // namespace vidadi
