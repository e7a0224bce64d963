#pragma once
// Unicode values of the glyph names that encoding differences use.

#include <string_view>

namespace vidadi {

/// The character a glyph name stands for: the names of the printable ASCII
/// characters and of the Latin-1 letters, and "uniXXXX" by its digits; 0
/// when the name is not known.
char16_t UnicodeOfGlyphName(std::string_view name);
/// The glyph name of a character among those names; empty when none.
std::string_view GlyphNameOfUnicode(char16_t character);

}  // namespace vidadi
