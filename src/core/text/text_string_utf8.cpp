/*
 * Decodes UTF-8 to code points, then encodes these as UTF-16 units in machine order. Comment texts
 * build on those units, writing them high byte first into a new record behind its mark.
 */
#include "core/text/text_string_utf8.h"

#include <string>

#include "core/text/text_string_bytes.h"

namespace vidadi {

namespace {

/// The code points of UTF-8; a malformed byte stands for itself.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: E2 82 AC has extra 2 and mask 0x0F, so code goes
    // 0x2, 0x82, 0x20AC.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool whole = i + extra < text.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Just the lead byte is used up, so the bytes after a broken sequence are decoded afresh.
    if (!whole) {
      out.push_back(lead);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

std::u16string Utf16OfUtf8Bytes(std::string_view text) {
  std::u16string units;
  for (char32_t code : DecodeUtf8(text)) {
    // Beyond 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, giving D83D and DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

CTextStringPtr CommentTextFromUtf8(std::string_view text) {
  std::u16string units = Utf16OfUtf8Bytes(text);
  for (char16_t& unit : units)
    if (unit == u'\n') unit = u'\r';
  constexpr std::int32_t kMark = 2;
  TextString* record =
      TextString::NewWithLength(text_bytes::CheckedLength(kMark + units.size() * 2), kTextUnicode);
  for (std::size_t i = 0; i < units.size(); ++i) {
    record->bytes[kMark + 2 * i] = static_cast<char>(units[i] >> 8);
    record->bytes[kMark + 2 * i + 1] = static_cast<char>(units[i] & 0xFF);
  }
  record->bytes[record->length] = 0;  // UTF-16 texts end in two zero bytes
  record->bytes[record->length + 1] = 0;
  return CTextStringPtr(record);
}

}  // namespace vidadi
