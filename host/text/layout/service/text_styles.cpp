/*
 * Builds the styles that layout works with. The attribute record gives a base style, and each
 * rich-text span is then laid over that base, with unset properties falling back to it.
 * TextOfSpans joins the results into one styled text.
 */
#include "host/text/layout/service/text_styles.h"

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/unicode_formats.h"

namespace verdant::text_layout {

namespace {

// A span weight from here up is bold: 700 is bold, while 500 is regular even over a bold base.
constexpr int kBoldWeight = 600;

std::string Utf8(const std::u16string& units) {
  // The encoder adds a terminator, one byte in UTF-8, which must not become part of the font name.
  std::string bytes = EncodeUnicodeTerminated(units, UnicodeFormat::kUTF8);
  bytes.pop_back();
  return bytes;
}

}  // namespace

TextStyle StyleOfAttributes(const VerdTextAttributes* attributes, const char* operation) {
  if (attributes == nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": no text attributes");
  TextStyle style;
  const std::string name =
      attributes->fontName ? Utf8(TextOf(attributes->fontName, operation).units) : std::string();
  style.font = RequestForName(name, attributes->bold, attributes->italic);
  // Passed on unchecked, even at 0 or below: SizedStyle refuses such a size, and FitText
  // substitutes its default.
  style.size = attributes->fontSize.ToDouble();
  // Values other than centre and right become left.
  style.alignment =
      attributes->alignment == kVerdAlignCenter || attributes->alignment == kVerdAlignRight
          ? attributes->alignment
          : kVerdAlignLeft;
  style.underline = attributes->underline;
  style.strikethrough = attributes->strikethrough;
  if (attributes->hasColor)
    style.color =
        std::array<double, 3>{attributes->color[0].ToDouble(), attributes->color[1].ToDouble(),
                              attributes->color[2].ToDouble()};
  return style;
}

TextStyle StyleOfSpan(const rich_contents::RichSpanStyle& span, const TextStyle& base) {
  TextStyle style = base;
  // A span's family list replaces the base's families entirely; its first name makes the request
  // and the rest follow in order. Bold and italic are set afterwards, for both cases.
  if (!span.fontFamily.empty()) {
    style.font = RequestForName(span.fontFamily.front(), false, false);
    for (std::size_t i = 1; i < span.fontFamily.size(); ++i)
      style.font.families.push_back(span.fontFamily[i]);
  }
  style.font.bold = span.fontWeight ? *span.fontWeight >= kBoldWeight : base.font.bold;
  // An empty font style inherits, "normal" switches italic off, and other values switch it on.
  style.font.italic = span.fontStyle.empty() ? base.font.italic : span.fontStyle != "normal";
  if (span.textSize && *span.textSize > 0) style.size = *span.textSize;
  if (span.textColor) style.color = span.textColor;
  // A span can add a line to the base but not remove one.
  style.underline = span.underline || base.underline;
  style.strikethrough = span.strikethrough || base.strikethrough;
  style.superscript = span.superscript;
  // Superscript wins when a span sets both, so a run is never shifted both ways.
  style.subscript = span.subscript && !span.superscript;
  if (span.alignment == "center") style.alignment = kVerdAlignCenter;
  if (span.alignment == "right") style.alignment = kVerdAlignRight;
  if (span.alignment == "left" || span.alignment == "justify") style.alignment = kVerdAlignLeft;
  return style;
}

StyledText TextOfSpans(const rich_contents::RichSpans& spans, const TextStyle& base) {
  StyledText text;
  for (const rich_contents::RichSpan& span : spans)
    text.Append(span.text, StyleOfSpan(span.style, base));
  // Spans that yield no paragraph still give text carrying the base style.
  if (text.paragraphs.empty()) text.Append(u"", base);
  return text;
}

}  // namespace verdant::text_layout
