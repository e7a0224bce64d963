#pragma once
// Glyph names and the characters they stand for, read from the installed
// base fonts and completed by the "uniXXXX" and "uXXXX" naming rules.

#include <cstdint>
#include <string>
#include <string_view>

namespace verdant {

/// The character a glyph name stands for: a name the base fonts give a
/// character, or "uniXXXX" / "uXXXX" to "uXXXXXX"; a
/// suffix after the first period ("A.sc") is passed over. 0 when unknown.
std::uint32_t UnicodeOfGlyphName(std::string_view name);

/// The name the first base font (in a fixed order) gives the character,
/// else "uniXXXX" (or "uXXXXX" beyond the 16-bit range); empty for 0,
/// surrogates and values beyond the Unicode range.
std::string GlyphNameOfUnicode(std::uint32_t character);

}  // namespace verdant
