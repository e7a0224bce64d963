// Reading the CSS subset of rich text: font, font-family, font-size,
// font-weight, font-style, font-stretch, color, text-decoration,
// vertical-align and text-align. Names and keywords ignore case.

#include "host/document/richtext/rich_text_css.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace verdant::rich_contents {

namespace {

// Folds the declarations of a "style" value into a RichSpanStyle the caller already holds, so what
// was inherited or set earlier stays when a new value cannot be read. ApplyCss cuts the text at
// semicolons, picks the property by name and hands the value to a small reader that answers with
// nothing on failure. The "font" shorthand goes through the same weight, length and family readers
// as the single properties. No state is kept between calls, and declarations apply in order, so a
// later one wins.
constexpr double kPointsPerPixel = 0.75;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7F are where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

/// Splits at a separator outside quotes and brackets.
std::vector<std::string_view> SplitOutside(std::string_view text, char separator) {
  // Parts are untrimmed views into the text. At least one comes back, even for empty input, so
  // callers have to cope with empty parts. Splitting a;'b;c' at semicolons gives a and 'b;c'.
  std::vector<std::string_view> parts;
  char quote = 0;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      // Only the character that opened the quote closes it, so an apostrophe within double quotes
      // stays text.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Stopping at zero matters: a stray closing bracket would otherwise leave the depth
      // negative, and no later separator would match depth 0.
      depth = std::max(0, depth - 1);
    } else if (c == separator && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Reads the number at the front and hands back what follows as the unit, so "1.5em" gives 1.5 and
// "em". Callers that pass no unit pointer do not learn of trailing text.
std::optional<double> Number(std::string_view text, std::string_view* unit = nullptr) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but no plus, so "+4pt" needs its sign taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  if (unit) *unit = Trim(text.substr(static_cast<std::size_t>(end - text.data())));
  return value;
}

/// A length in points: "pt" or no unit as points, "px" at 96 per inch.
std::optional<double> Points(std::string_view text) {
  std::string_view unit;
  const std::optional<double> value = Number(text, &unit);
  if (!value) return std::nullopt;
  // Relative units such as "em" or "%" give nothing, since no parent size is at hand here. "12px"
  // gives 12 * 0.75 = 9 points.
  const std::string lowered = Lower(unit);
  if (lowered.empty() || lowered == "pt") return value;
  if (lowered == "px") return *value * kPointsPerPixel;
  return std::nullopt;
}

std::vector<std::string> Families(std::string_view list) {
  std::vector<std::string> families;
  for (std::string_view name : SplitOutside(list, ',')) {
    name = Trim(name);
    // Quotes go only as a matching pair, and the size check keeps a lone quote character from
    // counting as both ends.
    if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') &&
        name.back() == name.front())
      name = name.substr(1, name.size() - 2);
    if (!name.empty()) families.emplace_back(name);
  }
  return families;
}

// "bolder" and "lighter" map to fixed weights because the inherited weight is not passed in.
std::optional<int> Weight(std::string_view value) {
  const std::string word = Lower(Trim(value));
  if (word == "bold" || word == "bolder") return kBoldWeight;
  if (word == "normal" || word == "lighter") return kNormalWeight;
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // The digits must use up the whole word. That refuses "12pt", which lets FontShorthand go on to
  // try the same token as a size.
  if (error != std::errc() || end != word.data() + word.size() || number < 1 || number > 1000)
    return std::nullopt;
  return number;
}

// Knows lower-case digits only; Color lowers its text before asking.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::array<double, 3>> Color(std::string_view value) {
  const std::string text = Lower(Trim(value));
  std::array<double, 3> rgb{};
  if (!text.empty() && text.front() == '#' && (text.size() == 4 || text.size() == 7)) {
    const bool shortForm = text.size() == 4;
    for (int i = 0; i < 3; ++i) {
      // The short form reads one digit as both halves: "#f80" becomes ff, 88 and 00, that is 1.0,
      // 136 / 255 and 0.
      const int hi = HexDigit(text[shortForm ? 1 + i : 1 + 2 * i]);
      const int lo = HexDigit(text[shortForm ? 1 + i : 2 + 2 * i]);
      if (hi < 0 || lo < 0) return std::nullopt;
      rgb[static_cast<std::size_t>(i)] = (hi * 16 + lo) / 255.0;
    }
    return rgb;
  }
  if (text.starts_with("rgb(") && text.ends_with(")")) {
    // Five characters go: the four of "rgb(" and the closing bracket.
    const auto parts = SplitOutside(std::string_view(text).substr(4, text.size() - 5), ',');
    if (parts.size() != 3) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
      std::string_view unit;
      const std::optional<double> n = Number(parts[i], &unit);
      if (!n) return std::nullopt;
      // Percentages are shares of 100, other numbers shares of 255. "50%" gives 0.5, and "300" is
      // held at 1.
      rgb[i] = std::clamp(unit == "%" ? *n / 100.0 : *n / 255.0, 0.0, 1.0);
    }
    return rgb;
  }
  if (text == "black") return std::array<double, 3>{0, 0, 0};
  if (text == "white") return std::array<double, 3>{1, 1, 1};
  return std::nullopt;
}

// Only the sign of a length counts: "+4pt" raises, "-4pt" lowers, and "baseline" or a zero length
// clears both flags.
void VerticalAlign(std::string_view value, RichSpanStyle& style) {
  const std::string word = Lower(Trim(value));
  double shift = 0;
  if (word == "super") {
    shift = 1;
  } else if (word == "sub") {
    shift = -1;
  } else if (word != "baseline") {
    std::string_view unit;
    const std::optional<double> n = Number(word, &unit);
    // Words that are neither known nor numeric, such as "top", leave both flags untouched.
    if (!n) return;
    shift = *n;
  }
  style.superscript = shift > 0;
  style.subscript = shift < 0;
}

// "normal" is left out because the callers differ on it: font-style stores it, the shorthand
// passes over it.
bool IsStyleWord(const std::string& w) { return w == "italic" || w == "oblique"; }

/// The "font" shorthand: style and weight words, a size (with an optional
/// "/line-height"), then the family list.
void FontShorthand(std::string_view value, RichSpanStyle& style) {
  value = Trim(value);
  while (!value.empty()) {
    const std::size_t end = std::min(value.find_first_of(" \t"), value.size());
    const std::string_view token = value.substr(0, end);
    const std::string word = Lower(token);
    if (IsStyleWord(word)) {
      style.fontStyle = word;
    } else if (std::optional<int> weight = Weight(word); weight && word != "normal") {
      style.fontWeight = weight;
    } else if (word == "normal" || word == "small-caps") {
    } else if (std::optional<double> size = Points(token.substr(0, token.find('/')))) {
      // The size ends the word loop, as everything after it is the family list. "bold 12pt/14pt
      // Arial, serif" sets weight 700, size 12 and two families; the line height is cut off at the
      // slash.
      style.textSize = size;
      const std::vector<std::string> families = Families(value.substr(end));
      if (!families.empty()) style.fontFamily = families;
      return;
    } else {
      // Some writers put the family first ("sans-serif 12pt"): read that too.
      const std::size_t last = value.find_last_of(" \t");
      // With a single word left there is no trailing size to look for.
      if (last == std::string_view::npos) return;
      const std::string_view tail = Trim(value.substr(last + 1));
      if (const std::optional<double> trailing = Points(tail.substr(0, tail.find('/')))) {
        const std::vector<std::string> families = Families(value.substr(0, last));
        if (families.empty()) return;
        style.textSize = trailing;
        style.fontFamily = families;
      }
      return;
    }
    // Trimming skips runs of spaces, so each round starts on a non-empty token and the loop moves
    // forward.
    value = Trim(value.substr(end));
  }
}

}  // namespace

void ApplyCss(std::string_view css, RichSpanStyle& style) {
  for (std::string_view declaration : SplitOutside(css, ';')) {
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string property = Lower(Trim(declaration.substr(0, colon)));
    // The value keeps its case for family names; the lowered copy below serves keyword comparison.
    const std::string_view value = Trim(declaration.substr(colon + 1));
    const std::string word = Lower(value);
    if (property == "font-family") {
      if (std::vector<std::string> families = Families(value); !families.empty())
        style.fontFamily = std::move(families);
    } else if (property == "font-size") {
      if (std::optional<double> size = Points(value)) style.textSize = size;
    } else if (property == "font-weight") {
      if (std::optional<int> weight = Weight(value)) style.fontWeight = weight;
    } else if (property == "font-style") {
      if (word == "normal" || IsStyleWord(word)) style.fontStyle = word;
    } else if (property == "font-stretch") {
      if (!word.empty()) style.fontStretch = word;
    } else if (property == "color") {
      if (auto color = Color(value)) style.textColor = color;
    } else if (property == "text-decoration") {
      // Both flags are rewritten each time, so "none" clears an inherited underline and
      // "underline" alone drops an inherited strikethrough.
      style.underline = word.find("underline") != std::string::npos;
      style.strikethrough = word.find("line-through") != std::string::npos;
    } else if (property == "vertical-align") {
      VerticalAlign(value, style);
    } else if (property == "text-align") {
      if (word == "left" || word == "right" || word == "center" || word == "justify")
        style.alignment = word;
    } else if (property == "font") {
      FontShorthand(value, style);
    }
  }
}

}  // namespace verdant::rich_contents
