#pragma once
// PDFDocEncoding: the single-byte encoding of PDF text strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

/// The character of a byte; U+FFFD for the bytes the encoding leaves undefined.
char16_t PDFDocToUnicode(unsigned char byte);
/// The byte of a character, or none when the encoding has no byte for it.
std::optional<unsigned char> UnicodeToPDFDoc(char16_t unit);

std::u16string DecodePDFDoc(std::string_view bytes);
/// Characters without a byte become '?' and set lost.
std::string EncodePDFDoc(std::u16string_view units, bool& lost);
/// True when every character has a byte.
bool FitsPDFDoc(std::u16string_view units);

}  // namespace verdant
