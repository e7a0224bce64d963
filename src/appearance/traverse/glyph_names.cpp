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
  // Asked for every glyph: a name the host cannot map is an unknown one (no character), an answer
  // and not a failure to log.
  return Guarded(char32_t{0}, [&] {
    return static_cast<char32_t>(gHost.coreTool->UnicodeOfGlyphName(text.c_str()));
  });
}

std::string GlyphNameOfUnicode(char32_t character) {
  if (!gHost.coreTool || !gHost.coreTool->GlyphNameOfUnicode) return {};
  // Asked for every glyph: a character the host cannot name is an unknown one (no glyph name), an
  // answer and not a failure to log.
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
