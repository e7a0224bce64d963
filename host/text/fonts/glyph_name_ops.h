#pragma once
// The glyph-name operations that the CoreTool table points at.

#include <cstddef>
#include <cstdint>

namespace verdant::fonts {

std::uint32_t UnicodeOfGlyphName(const char* name);
std::size_t GlyphNameOfUnicode(std::uint32_t character, char* buffer, std::size_t size);

}  // namespace verdant::fonts
