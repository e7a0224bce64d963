#pragma once
// Text ready for layout: paragraphs of UTF-16 units, each unit with a style.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/text/layout/fallback/font_request.h"

namespace verdant::text_layout {

struct TextStyle {
  FontRequest font;
  double size = 12;  // points
  bool underline = false;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  std::optional<std::array<double, 3>> color;  // RGB; none keeps the current colour
  int alignment = 0;                           // 0 left, 1 centre, 2 right
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledParagraph {
  std::u16string text;
  std::vector<std::uint16_t> styleOf;  // one style index per unit of text
  std::uint16_t endStyle = 0;          // the style of the line end, for empty paragraphs
};

struct StyledText {
  std::vector<TextStyle> styles;
  std::vector<StyledParagraph> paragraphs;

  /// Appends a piece of text in a style; line ends (CR, LF, CR LF, U+2028,
  /// U+2029) start new paragraphs.
  void Append(std::u16string_view text, const TextStyle& style);
};

}  // namespace verdant::text_layout
