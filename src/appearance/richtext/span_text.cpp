/*
 * Converts between a span's stored text record and plain UTF-16 code units. SpanText finds the
 * entry and hands it to UnitsOfText, which changes the record itself to UTF-16 before reading its
 * bytes. SetSpanText goes the other way through TextOfUnits.
 */
#include "appearance/richtext/span_text.h"

#include "appearance/richtext/rich_text_keys.h"
#include "appearance/richtext/run_attributes.h"

namespace vidadi {

namespace {
constexpr std::int32_t kMarkBytes = 2;  // FE FF ahead of UTF-16 units
}

std::u16string UnitsOfText(TextString* text) {
  std::u16string units;
  if (!text) return units;
  TextString::ConvertTo(text, kTextUnicode);
  const auto* bytes = reinterpret_cast<const unsigned char*>(TextString::GetBytes(text));
  const std::int32_t length = TextString::GetLength(text);
  units.reserve(static_cast<std::size_t>(length > kMarkBytes ? (length - kMarkBytes) / 2 : 0));
  // Units are stored high byte first: FE FF 00 41 20 AC gives 0x0041 and 0x20AC. A lone last byte
  // is ignored.
  for (std::int32_t i = kMarkBytes; i + 1 < length; i += 2)
    units.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  return units;
}

std::u16string SpanText(CAgg& attributes) {
  CAgg* entry = FindEntry(attributes, RichTextKeys::text.Get());
  if (!entry || entry->GetKind() == kAggEmpty) return {};
  return UnitsOfText(entry->AsTextString());
}

CTextStringPtr TextOfUnits(std::u16string_view units) {
  // The length is passed in bytes, so 3 units count as 6.
  return CTextStringPtr(TextString::FromUnicode(
      units.data(), static_cast<std::int32_t>(units.size() * sizeof(char16_t))));
}

void SetSpanText(CAgg& attributes, std::u16string_view units) {
  const CTextStringPtr text = TextOfUnits(units);
  attributes.EntryByAtom(RichTextKeys::text.Get()) = CAgg(text.get());
}

}  // namespace vidadi
