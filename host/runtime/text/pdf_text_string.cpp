#include "host/runtime/text/pdf_text_string.h"

#include <cstring>

#include "host/runtime/text/pdf_doc_encoding.h"
#include "host/runtime/text/script_codec.h"

namespace verdant {

namespace {

constexpr char16_t kEscape = 0x001B;
constexpr unsigned char kMarkHigh = 0xFE;
constexpr unsigned char kMarkLow = 0xFF;

bool IsMarked(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kMarkHigh &&
         static_cast<unsigned char>(bytes[1]) == kMarkLow;
}

bool IsLetterPair(char16_t unit) {
  const auto letter = [](unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return letter(unit >> 8) && letter(unit & 0xFF);
}

}  // namespace

std::size_t PDFTextLength(const char* text) {
  if (!IsMarked(std::string_view(text, text[0] == 0 ? 1 : 2))) return std::strlen(text);
  std::size_t length = 2;
  while (text[length] != 0 || text[length + 1] != 0) length += 2;
  return length;
}

DecodedPDFText DecodePDFText(std::string_view bytes) {
  DecodedPDFText decoded;
  if (!IsMarked(bytes)) {
    decoded.units = DecodePDFDoc(bytes);
    return decoded;
  }
  std::u16string units = FromUTF16BE(bytes.substr(2));
  std::size_t start = 0;
  if (!units.empty() && units[0] == kEscape) {
    start = 1;
    if (start < units.size() && IsLetterPair(units[start])) decoded.language = units[start++];
    if (decoded.language != 0 && start < units.size() && IsLetterPair(units[start])) {
      decoded.country = units[start++];
    }
    if (start < units.size() && units[start] == kEscape) ++start;
  }
  decoded.units = units.substr(start);
  return decoded;
}

std::string EncodePDFText(std::u16string_view units, std::uint16_t language,
                          std::uint16_t country) {
  // Text that would read back as a mark must go as UTF-16 too.
  const bool looksMarked = units.size() >= 2 && units[0] == kMarkHigh && units[1] == kMarkLow;
  if (language == 0 && !looksMarked && FitsPDFDoc(units)) {
    bool lost = false;
    return EncodePDFDoc(units, lost);
  }
  std::u16string marked;
  if (language != 0) {
    marked.push_back(kEscape);
    marked.push_back(language);
    if (country != 0) marked.push_back(country);
    marked.push_back(kEscape);
  }
  marked.append(units);
  return std::string{static_cast<char>(kMarkHigh), static_cast<char>(kMarkLow)} + ToUTF16BE(marked);
}

}  // namespace verdant
