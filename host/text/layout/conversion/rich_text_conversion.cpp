// Rich text between its three forms: span cabinets, plain text and markup.
// Text counts as markup only when it is a well-formed <body> document, so a
// plain text that merely starts with "<" stays exactly what it was.

#include "host/text/layout/conversion/rich_text_conversion.h"

#include <string>
#include <string_view>

#include "host/document/richtext/rich_text_css.h"
#include "host/document/richtext/rich_text_markup.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/unicode_formats.h"

namespace verdant::text_layout {

namespace {

using rich_contents::RichSpan;
using rich_contents::RichSpans;
using rich_contents::RichSpanStyle;

constexpr std::uint32_t kWriteDefaults = 1;
constexpr std::u16string_view kMarkupStarts[] = {u"<?xml", u"<body"};
constexpr const char* kTextKey = "text";

Cabinet& LiveCabinet(SXCabinet handle, const char* operation) {
  return Cabinet::FromHandle(handle, operation);
}

/// Moves every entry of `from` into `to`, which keeps them.
void MoveEntries(Cabinet& from, Cabinet& to) {
  // The keys stay behind in the source with moved-out values, so RichTextFromText destroys that
  // cabinet right afterwards.
  for (const std::string& key : from.Keys()) to.Put(key, std::move(*from.Find(key)));
}

/// A style cabinet's entries as a style; null gives the empty style.
RichSpanStyle StyleOf(SXCabinet style) {
  return style ? rich_contents::SpanOfCabinet(style).style : RichSpanStyle{};
}

/// The span keeps what it sets and takes the rest from the defaults.
void TakeDefaults(RichSpanStyle& span, const RichSpanStyle& defaults) {
  // Empty text or a value that tests false counts as not set: a span with its own weight but no
  // size keeps the weight and takes the default size.
  if (span.fontFamily.empty()) span.fontFamily = defaults.fontFamily;
  if (!span.textSize) span.textSize = defaults.textSize;
  if (!span.fontWeight) span.fontWeight = defaults.fontWeight;
  if (span.fontStyle.empty()) span.fontStyle = defaults.fontStyle;
  if (span.fontStretch.empty()) span.fontStretch = defaults.fontStretch;
  if (!span.textColor) span.textColor = defaults.textColor;
  if (span.alignment.empty()) span.alignment = defaults.alignment;
  // These two have no unset state, so a span cannot switch off a default underline or
  // strikethrough.
  span.underline = span.underline || defaults.underline;
  span.strikethrough = span.strikethrough || defaults.strikethrough;
}

bool LooksLikeMarkup(const std::u16string& text) {
  const std::size_t start = text.find_first_not_of(u" \t\r\n");
  // Empty or blank text is plain.
  if (start == std::u16string::npos) return false;
  const std::u16string_view rest = std::u16string_view(text).substr(start);
  // Picks candidates only: text that starts this way but does not parse is still taken as plain
  // text by RichTextFromText. The match is case-sensitive.
  for (const std::u16string_view opening : kMarkupStarts)
    if (rest.starts_with(opening)) return true;
  return false;
}

std::string Utf8(std::u16string_view units) {
  std::string bytes = EncodeUnicodeTerminated(std::u16string(units), UnicodeFormat::kUTF8);
  // Drops the terminator that the encoder adds, so that it does not count as part of the text.
  bytes.pop_back();
  return bytes;
}

}  // namespace

SXCabinet StyleFromCSS(const char16_t* css, std::size_t count) {
  return GuardHostOp("CoreTool.StyleFromCSS", [&] {
    RichSpan span;
    // The count is in UTF-16 units, and css needs no terminator. Null css leaves the style empty,
    // whatever the count says.
    if (css != nullptr) rich_contents::ApplyCss(Utf8(std::u16string_view(css, count)), span.style);
    const SXCabinet style = rich_contents::CabinetOfSpan(span);
    // The cabinet is made from a whole span, and a span's text has no place in a style.
    cabinet_ops::Remove(style, kTextKey);
    return style;
  });
}

void RichTextFromText(SXText text, SXCabinet spans, SXCabinet style) {
  constexpr const char* kOp = "CoreTool.RichTextFromText";
  GuardHostOp(kOp, [&] {
    // The handle, the text and the style are read before the target is emptied, so a failure up to
    // there leaves the old rich text in place.
    Cabinet& target = LiveCabinet(spans, kOp);
    const std::u16string& units = TextOf(text, kOp).units;
    const RichSpanStyle defaults = StyleOf(style);
    std::optional<RichSpans> read;
    if (LooksLikeMarkup(units)) read = rich_contents::ReadRichTextMarkup(units);
    // The whole text becomes one span, leading blanks included, and then takes the defaults like a
    // span read from markup.
    if (!read) read = RichSpans{RichSpan{units, RichSpanStyle{}}};
    for (RichSpan& span : *read) TakeDefaults(span.style, defaults);
    // The result is built in a cabinet of its own and its entries are moved over, so the caller's
    // handle stays the same.
    const SXCabinet made = rich_contents::CabinetOfSpans(*read);
    for (const std::string& key : target.Keys()) target.Remove(key);
    MoveEntries(LiveCabinet(made, kOp), target);
    cabinet_ops::DestroyCabinet(made);
  });
}

SXText PlainTextOfRichText(SXCabinet spans) {
  return GuardHostOp("CoreTool.PlainTextOfRichText", [&] {
    return NewTextObject(
        rich_contents::PlainTextOf(rich_contents::SpansOfCabinet(spans, "the rich text")));
  });
}

SXText RichTextToMarkup(SXCabinet spans, SXCabinet style, std::uint32_t flags) {
  return GuardHostOp("CoreTool.RichTextToMarkup", [&] {
    // A local copy, so filling in defaults does not change the caller's cabinet.
    RichSpans read = rich_contents::SpansOfCabinet(spans, "the rich text");
    // Without this flag the style is not looked at.
    if (flags & kWriteDefaults) {
      const RichSpanStyle defaults = StyleOf(style);
      for (RichSpan& span : read) TakeDefaults(span.style, defaults);
    }
    return NewTextObject(rich_contents::WriteRichTextMarkup(read));
  });
}

}  // namespace verdant::text_layout
