#include "appearance/traverse/glyph_names.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::size_t kNameCapacity = 64;  // longer than any name the fonts give

}  // namespace

char32_t UnicodeOfGlyphName(std::string_view name) {
  if (!gHost.coreTool || !gHost.coreTool->UnicodeOfGlyphName) return 0;
  const std::string text(name);
  // A name the host cannot map has no character (0), as an unknown one.
  return Guarded(char32_t{0}, [&] {
    return static_cast<char32_t>(gHost.coreTool->UnicodeOfGlyphName(text.c_str()));
  });
}

std::string GlyphNameOfUnicode(char32_t character) {
  if (!gHost.coreTool || !gHost.coreTool->GlyphNameOfUnicode) return {};
  // A character the host cannot name has no glyph name (empty), as an unknown one.
  return Guarded(std::string(), [&] {
    std::array<char, kNameCapacity> buffer{};
    const std::size_t length =
        gHost.coreTool->GlyphNameOfUnicode(character, buffer.data(), buffer.size());
    if (length < buffer.size()) return std::string(buffer.data(), length);
    std::string name(length + 1, '\0');
    gHost.coreTool->GlyphNameOfUnicode(character, name.data(), name.size());
    name.resize(length);
    return name;
  });
}

}  // namespace vidadi
