/*
 * Cuts appended text into paragraphs at line ends and keeps one style index for each UTF-16 unit,
 * equal styles sharing one entry in the style list.
 */
#include "host/text/layout/shaping/styled_text.h"

#include <algorithm>

namespace verdant::text_layout {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

bool EndsParagraph(char16_t unit) {
  return unit == u'\r' || unit == u'\n' || unit == kLineSeparator || unit == kParagraphSeparator;
}

}  // namespace

void StyledText::Append(std::u16string_view text, const TextStyle& style) {
  auto found = std::find(styles.begin(), styles.end(), style);
  if (found == styles.end()) found = styles.insert(styles.end(), style);
  const auto index = static_cast<std::uint16_t>(found - styles.begin());
  if (paragraphs.empty()) paragraphs.push_back(StyledParagraph{{}, {}, index});
  for (std::size_t i = 0; i < text.size(); ++i) {
    StyledParagraph& current = paragraphs.back();
    if (!EndsParagraph(text[i])) {
      // Fonts have no tab glyph: a tab shows as the blank it stands for.
      current.text += text[i] == u'\t' ? u' ' : text[i];
      current.styleOf.push_back(index);
      continue;
    }
    // CR LF counts as one line end: "a\r\nb" gives the paragraphs "a" and "b" with no empty one
    // between.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    current.endStyle = index;
    paragraphs.push_back(StyledParagraph{{}, {}, index});
  }
  // While the last paragraph is empty, the latest piece sets its line-end style, even if that
  // piece has no text.
  if (paragraphs.back().text.empty()) paragraphs.back().endStyle = index;
}

}  // namespace verdant::text_layout
