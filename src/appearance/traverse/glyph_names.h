#pragma once
// Glyph names and the characters they stand for, as the host derives them
// from its installed fonts and the glyph-naming rules.

#include <string>
#include <string_view>

namespace vidadi {

/// The character a glyph name stands for ("Aacute", "uni20AC", "u1F600");
/// 0 when the name is not known or the host cannot answer.
char32_t UnicodeOfGlyphName(std::string_view name);
/// The glyph name of a character ("Euro", else "uniXXXX" or "uXXXXX");
/// empty when the character has none or the host cannot answer.
std::string GlyphNameOfUnicode(char32_t character);

}  // namespace vidadi
