// Writing rich text markup. Numbers are written independently of the locale.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/document/richtext/rich_text_markup.h"

namespace verdant::rich_contents {

namespace {

// Builds the markup in one string during a single pass over the spans. Each stretch up to a line
// end becomes a piece with its own CSS, while ParagraphWriter opens and closes the paragraphs
// around the pieces. A paragraph stays open across span borders until a line end closes it. A lone
// CR is expressed by the paragraph end itself, whereas LF and CR LF also stay in the text, which
// is how the reader tells them apart.
constexpr std::u16string_view kBodyOpen =
    u"<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
    u"xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" xfa:APIVersion=\"Verdant:1.0.0\" "
    u"xfa:spec=\"2.0.2\">";
constexpr std::u16string_view kBodyClose = u"</body>";
// A raised or lowered run moves by this share of its size (or of 12pt).
constexpr double kShiftShare = 1.0 / 3.0;
constexpr double kDefaultSize = 12.0;
constexpr const char* kGenericFamilies[] = {"serif", "sans-serif", "monospace", "cursive",
                                            "fantasy"};

std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

std::string Number(double value) {
  char buffer[32];
  // Three decimals are kept, so 3.33333 is written as 3.333; std::to_chars then gives the shortest
  // form, with 12.0 as "12".
  const double rounded = std::round(value * 1000.0) / 1000.0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  return std::string(buffer, result.ptr);
}

/// XML 1.0 carries tab, line ends and everything from space up, bar the
/// non-characters and lone surrogate halves.
bool XmlCarries(char16_t unit) {
  // The whole chain of || is the condition, as ?: binds more loosely. Units from 0x20 up are then
  // still checked against the two non-characters.
  return unit == u'\t' || IsLineEnd(unit) || unit >= 0x20 ? unit != 0xFFFE && unit != 0xFFFF
                                                          : false;
}

void AppendEscaped(std::u16string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A full surrogate pair is copied as it is and its second half stepped over; a half on its own
    // falls through and is dropped below.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += unit;
      out += text[++i];
      continue;
    }
    if (high || low || !XmlCarries(unit)) continue;
    switch (unit) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      case u'"':
        out += u"&quot;";
        break;
      // This function also writes attribute values, where a parser would turn a raw tab into a
      // space.
      case u'\t':
        out += u"&#9;";
        break;
      case u'\n':  // a parser would fold raw line ends into LF
        out += u"&#10;";
        break;
      case u'\r':
        out += u"&#13;";
        break;
      default:
        out += unit;
    }
  }
}

std::string FamilyList(const std::vector<std::string>& families) {
  std::string list;
  for (const std::string& family : families) {
    if (!list.empty()) list += ',';
    bool generic = false;
    for (const char* name : kGenericFamilies) generic = generic || family == name;
    // Generic names are CSS keywords and must stay bare, since quotes would make them ordinary
    // font names. {"Times New Roman", "serif"} becomes 'Times New Roman',serif.
    if (generic) {
      list += family;
      continue;
    }
    list += '\'';
    // A quote or backslash in the name could end or alter the quoted string, so both are left out,
    // and the name reads back without them.
    for (const char c : family)
      if (c != '\'' && c != '\\') list += c;
    list += '\'';
  }
  return list;
}

// Unset values add nothing, and an empty result tells AppendPiece to write no style attribute.
// Alignment is absent here because it belongs to the paragraph.
std::string SpanCss(const RichSpanStyle& style) {
  std::string css;
  const auto add = [&](const char* property, const std::string& value) {
    if (!css.empty()) css += ';';
    css += property;
    css += ':';
    css += value;
  };
  if (!style.fontFamily.empty()) add("font-family", FamilyList(style.fontFamily));
  if (style.textSize) add("font-size", Number(*style.textSize) + "pt");
  if (style.fontWeight) add("font-weight", std::to_string(*style.fontWeight));
  if (!style.fontStyle.empty()) add("font-style", style.fontStyle);
  if (!style.fontStretch.empty()) add("font-stretch", style.fontStretch);
  if (style.textColor) {
    char hex[8];
    const auto channel = [](double v) {
      // Clamping keeps each channel within two hex digits, so "#rrggbb" and its terminator fill
      // the eight characters exactly. A value of 0.5 gives 127.5, rounded to 128, or 80 in hex.
      return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", channel((*style.textColor)[0]),
                  channel((*style.textColor)[1]), channel((*style.textColor)[2]));
    add("color", hex);
  }
  if (style.underline || style.strikethrough) {
    std::string decoration = style.underline ? "underline" : "";
    // Both words share one declaration because a second text-decoration would replace the first.
    if (style.strikethrough) decoration += decoration.empty() ? "line-through" : " line-through";
    add("text-decoration", decoration);
  }
  // With both flags set they cancel out and nothing is written. A superscript at 12pt gives 12 /
  // 3, so "+4pt"; the sign is what VerticalAlign reads back.
  if (style.superscript != style.subscript) {
    const double shift = style.textSize.value_or(kDefaultSize) * kShiftShare;
    add("vertical-align", (style.superscript ? "+" : "-") + Number(shift) + "pt");
  }
  return css;
}

void AppendPiece(std::u16string& out, std::u16string_view text, const RichSpanStyle& style) {
  const std::string css = SpanCss(style);
  if (css.empty()) {
    out += u"<span>";
  } else {
    out += u"<span style=\"";
    AppendEscaped(out, Ascii(css));  // family names may hold any character
    out += u"\">";
  }
  AppendEscaped(out, text);
  out += u"</span>";
}

/// Writes paragraphs as the spans reach their line ends.
class ParagraphWriter {
 public:
  // Holds a reference to the caller's string, which must outlive the writer and takes further text
  // between its calls.
  explicit ParagraphWriter(std::u16string& out) : out_(out) {}

  void Piece(std::u16string_view text, const RichSpanStyle& style) {
    Open(style);
    // The paragraph is opened even for empty text, so a blank line keeps its paragraph but gets no
    // empty span.
    if (!text.empty()) AppendPiece(out_, text, style);
  }
  void Break(const RichSpanStyle& style) {
    Open(style);
    out_ += u"</p>";
    open_ = false;
  }
  // Text ending in a line end gets a last, empty paragraph. For "a" CR that second paragraph is
  // what makes the reader write the CR.
  void Finish(const RichSpanStyle& style) {
    Open(style);
    out_ += u"</p>";
  }

 private:
  // The piece that opens a paragraph decides its alignment; later spans on the same line do not
  // change it.
  void Open(const RichSpanStyle& style) {
    if (open_) return;
    open_ = true;
    out_ += u"<p dir=\"ltr\"";
    if (!style.alignment.empty()) out_ += u" style=\"text-align:" + Ascii(style.alignment) + u"\"";
    out_ += u">";
  }

  std::u16string& out_;
  bool open_ = false;
};

}  // namespace

std::u16string PlainTextOf(const RichSpans& spans) {
  std::u16string text;
  for (const RichSpan& span : spans) text += span.text;
  return text;
}

std::u16string WriteRichTextMarkup(const RichSpans& spans) {
  std::u16string out(kBodyOpen);
  ParagraphWriter paragraphs(out);
  // Gives Finish an alignment when the last paragraph is still to be opened; without spans it
  // stays at the defaults.
  RichSpanStyle last;
  for (const RichSpan& span : spans) {
    last = span.style;
    std::u16string_view rest = span.text;
    while (!rest.empty()) {
      std::size_t end = 0;
      while (end < rest.size() && !IsLineEnd(rest[end])) ++end;
      // No line end remains, so the paragraph is left open for the next span to continue.
      if (end == rest.size()) {
        paragraphs.Piece(rest, span.style);
        break;
      }
      // A paragraph end stands for CR; any other line end is kept as text
      // at the end of its paragraph, where a reader shows it as nothing.
      const bool pair = rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n';
      const std::size_t lineEnd = pair ? 2 : 1;
      const bool plainReturn = !pair && rest[end] == u'\r';
      // For "ab" CR LF "cd" the piece is "ab" CR LF, with "cd" left over; for "ab" CR "cd" it is
      // just "ab". In both cases the line end is consumed below.
      paragraphs.Piece(rest.substr(0, plainReturn ? end : end + lineEnd), span.style);
      paragraphs.Break(span.style);
      rest.remove_prefix(end + lineEnd);
    }
  }
  paragraphs.Finish(last);
  out += kBodyClose;
  return out;
}

}  // namespace verdant::rich_contents
