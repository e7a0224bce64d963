#pragma once
// One styled run of an annotation's rich text, as the host reads and writes
// it. Line ends stay inside the text; paragraphs are split at them.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace verdant::rich_contents {

struct RichSpanStyle {
  std::vector<std::string> fontFamily;  // in order of preference
  std::optional<double> textSize;       // points
  std::optional<int> fontWeight;        // 100 to 900
  std::string fontStyle;                // "normal", "italic", "oblique"; empty when unset
  std::string fontStretch;              // empty when unset
  std::optional<std::array<double, 3>> textColor;  // RGB, each 0 to 1
  bool underline = false;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  std::string alignment;  // of the span's paragraph: "left", "center", "right", "justify"

  friend bool operator==(const RichSpanStyle&, const RichSpanStyle&) = default;
};

struct RichSpan {
  std::u16string text;
  RichSpanStyle style;

  friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

using RichSpans = std::vector<RichSpan>;

/// The spans' characters in order.
std::u16string PlainTextOf(const RichSpans& spans);

/// True for the units that end a line: CR, LF (a CR LF pair is one end).
inline bool IsLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

}  // namespace verdant::rich_contents
