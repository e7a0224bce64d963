/*
 * Exposes the two glyph-name lookups through plain C strings and buffers, checking the pointers
 * first. The calls are qualified with `verdant::` because the functions here hide their namesakes.
 */
#include "host/text/fonts/glyph_name_ops.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/glyph_name_list.h"

namespace verdant::fonts {

std::uint32_t UnicodeOfGlyphName(const char* name) {
  return GuardHostOp("CoreTool.UnicodeOfGlyphName", [&] {
    if (name == nullptr) RaiseError(kErrBadParameter, "CoreTool.UnicodeOfGlyphName: no name");
    return verdant::UnicodeOfGlyphName(name);
  });
}

std::size_t GlyphNameOfUnicode(std::uint32_t character, char* buffer, std::size_t size) {
  return GuardHostOp("CoreTool.GlyphNameOfUnicode", [&] {
    if (buffer == nullptr && size != 0)
      RaiseError(kErrBadParameter, "CoreTool.GlyphNameOfUnicode: no buffer for the name");
    const std::string name = verdant::GlyphNameOfUnicode(character);
    // Returns the full length even when the copy is cut: "Euro" into 4 bytes stores "Eur" and
    // returns 4. Size 0 writes nothing, so it can ask for the length.
    if (size != 0) {
      const std::size_t copied = std::min(name.size(), size - 1);
      std::memcpy(buffer, name.data(), copied);
      buffer[copied] = '\0';
    }
    return name.size();
  });
}

}  // namespace verdant::fonts
