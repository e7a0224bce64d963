#pragma once
// Conversions between Unicode and the host scripts (which also serve as the
// host encodings): -10 is PDFDocEncoding, 0 is UTF-8 (the current script of
// this host), and a few codes name fixed legacy encodings.

#include <cstdint>
#include <string>
#include <string_view>

namespace verdant {

inline constexpr std::int32_t kScriptPDFDoc = -10;
inline constexpr std::int32_t kScriptUTF8 = 0;

/// Bytes in a script to UTF-16; malformed bytes become U+FFFD. Raises
/// kErrBadParameter for an unknown script.
std::u16string DecodeScript(std::string_view bytes, std::int32_t script);
/// UTF-16 to a script; characters without an equivalent become '?' and set lost.
std::string EncodeScript(std::u16string_view units, std::int32_t script, bool& lost);

/// UTF-16BE bytes (an odd last byte is dropped) and back.
std::u16string FromUTF16BE(std::string_view bytes);
std::string ToUTF16BE(std::u16string_view units);
std::u16string FromUTF8(std::string_view bytes);
std::string ToUTF8(std::u16string_view units);

}  // namespace verdant
