#pragma once
// Measuring and wrapping plain text in a document font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// The width of the text in em in the font (the null object: 1.0 a character).
Fixed MeasureTextWidth(std::u16string_view text, ZilObj font, bool includeTrailingBlanks);

/// Wraps the text to `width` em, at most `lineLimit` lines (0: no limit), and
/// answers the line count. With `lines`, each line is appended; every line
/// but the last that does not end with a carriage return gets a line feed.
std::int32_t WrapTextForFont(std::u16string_view text, ZilObj font, Fixed width,
                             std::vector<std::u16string>* lines, std::int32_t lineLimit);

inline std::int32_t CountWrappedLines(std::u16string_view text, ZilObj font, Fixed width,
                                      std::int32_t lineLimit) {
  return WrapTextForFont(text, font, width, nullptr, lineLimit);
}

inline std::int32_t WrapTextIntoLines(std::u16string_view text, ZilObj font, Fixed width,
                                      std::vector<std::u16string>& lines, std::int32_t lineLimit) {
  return WrapTextForFont(text, font, width, &lines, lineLimit);
}

}  // namespace vidadi
