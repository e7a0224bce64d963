#include "host/runtime/text/pdf_doc_encoding.h"

#include <array>

namespace verdant {

namespace {

constexpr char16_t kUndefined = 0xFFFD;
constexpr unsigned char kSubstitute = '?';

// Bytes 0x18-0x1F and 0x80-0xA0 differ from Latin-1; the rest is Latin-1
// except the three undefined bytes.
constexpr std::array<char16_t, 8> kAccents = {0x02D8, 0x02C7, 0x02C6, 0x02D9,
                                              0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr std::array<char16_t, 33> kHighBlock = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A,     0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02,     0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, kUndefined, 0x20AC};
constexpr unsigned char kAccentsFirst = 0x18;
constexpr unsigned char kHighBlockFirst = 0x80;

constexpr std::array<char16_t, 256> BuildTable() {
  std::array<char16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<char16_t>(i);
  for (unsigned i = 0; i < kAccents.size(); ++i) table[kAccentsFirst + i] = kAccents[i];
  for (unsigned i = 0; i < kHighBlock.size(); ++i) table[kHighBlockFirst + i] = kHighBlock[i];
  table[0x7F] = kUndefined;
  table[0xAD] = kUndefined;
  return table;
}

constexpr std::array<char16_t, 256> kTable = BuildTable();

}  // namespace

char16_t PDFDocToUnicode(unsigned char byte) { return kTable[byte]; }

std::optional<unsigned char> UnicodeToPDFDoc(char16_t unit) {
  if (unit == kUndefined) return std::nullopt;
  if (unit < 0x100 && kTable[unit] == unit) return static_cast<unsigned char>(unit);
  for (unsigned i = 0; i < kTable.size(); ++i) {
    if (kTable[i] == unit) return static_cast<unsigned char>(i);
  }
  return std::nullopt;
}

std::u16string DecodePDFDoc(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (const char byte : bytes) units.push_back(PDFDocToUnicode(static_cast<unsigned char>(byte)));
  return units;
}

std::string EncodePDFDoc(std::u16string_view units, bool& lost) {
  std::string bytes;
  bytes.reserve(units.size());
  for (const char16_t unit : units) {
    const auto byte = UnicodeToPDFDoc(unit);
    if (!byte) lost = true;
    bytes.push_back(static_cast<char>(byte.value_or(kSubstitute)));
  }
  return bytes;
}

bool FitsPDFDoc(std::u16string_view units) {
  for (const char16_t unit : units) {
    if (!UnicodeToPDFDoc(unit)) return false;
  }
  return true;
}

}  // namespace verdant
