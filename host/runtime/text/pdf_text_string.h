#pragma once
// PDF text strings: FE FF + UTF-16BE (with an optional leading language
// escape) or PDFDocEncoding bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace verdant {

struct DecodedPDFText {
  std::u16string units;
  std::uint16_t language = 0;
  std::uint16_t country = 0;
};

/// The length of a 0-terminated PDF text string (a marked one ends at its
/// 0 unit), mark included.
std::size_t PDFTextLength(const char* text);
DecodedPDFText DecodePDFText(std::string_view bytes);
/// PDFDocEncoding when it holds every character and no language is set,
/// else FE FF + UTF-16BE with the language escape.
std::string EncodePDFText(std::u16string_view units, std::uint16_t language, std::uint16_t country);

}  // namespace verdant
