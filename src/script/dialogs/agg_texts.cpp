/*
 * Reads aggregate values and localized strings out as UTF-8 or UTF-16 strings for dialogs, and
 * makes a value from UTF-16 units.
 */
#include "script/dialogs/agg_texts.h"

#include "core/text/host_text.h"

namespace vidadi {

namespace {

std::string Utf8Of(CHostText& text) {
  if (text.IsEmpty()) return {};
  std::size_t count = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  // The explicit count keeps any zero bytes within the text.
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

}  // namespace

std::string AggUtf8(CAgg& value) {
  if (value.GetKind() == kAggEmpty) return {};
  return Utf8Of(value.AsHostText());
}

std::u16string AggUnits(CAgg& value) {
  // Checked first because AsHostText would convert the empty value in place.
  if (value.GetKind() == kAggEmpty) return {};
  CHostText& text = value.AsHostText();
  if (text.IsEmpty()) return {};
  std::size_t count = 0;
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  if (bytes == nullptr) return {};
  // The count is in bytes: 6 bytes make 3 units.
  return std::u16string(reinterpret_cast<const char16_t*>(bytes), count / sizeof(char16_t));
}

CAgg AggOfUnits(const std::u16string& units) {
  return CAgg(CHostText(units.data(), units.size() * sizeof(char16_t), kUnicodeUTF16Native));
}

std::string LocalizedUtf8(StringId id) {
  CHostText text(id);
  return Utf8Of(text);
}

}  // namespace vidadi
