/*
 * Measures or wraps a text in one call by building a CStringTraverser for it, and marks soft line
 * ends in the lines it hands back.
 */
#include "appearance/traverse/text_wrapping.h"

#include "appearance/traverse/string_traverser.h"

namespace vidadi {

Fixed MeasureTextWidth(std::u16string_view text, ZilObj font, bool includeTrailingBlanks) {
  const CStringTraverser traverser{std::u16string(text), font};
  return traverser.MeasureFrom(0, includeTrailingBlanks);
}

std::int32_t WrapTextForFont(std::u16string_view text, ZilObj font, Fixed width,
                             std::vector<std::u16string>* lines, std::int32_t lineLimit) {
  const CStringTraverser traverser{std::u16string(text), font};
  if (!lines) return traverser.WrapFrom(nullptr, width, 0, lineLimit, nullptr);
  // Collected apart from the caller's vector, which may already hold lines, so that "last" below
  // means the last line of this text. Under a lineLimit that line gets no line feed even if text
  // remains.
  std::vector<std::u16string> found;
  const std::int32_t count = traverser.Wrap(&found, width, lineLimit, nullptr);
  for (std::size_t i = 0; i < found.size(); ++i) {
    std::u16string line = std::move(found[i]);
    // A soft-wrapped line ends with a line feed so the lines can be rejoined.
    if (i + 1 < found.size() && (line.empty() || line.back() != u'\r')) line.push_back(u'\n');
    lines->push_back(std::move(line));
  }
  return count;
}

}  // namespace vidadi
