/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Malformed input does not stop
 * either direction: the broken unit becomes U+FFFD and reading goes on with the next one.
 */
#include "utf16_text.h"

namespace vidadi {

std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // For a sequence of several bytes the last one must lie inside the text; the added 1 keeps
    // this test from rejecting a plain ASCII byte.
    if (extra < 0 || at + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out += u'\uFFFD';  // a stray or cut-off byte
      ++at;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    bool sound = true;
    for (int n = 1; n <= extra; ++n) {
      const auto next = static_cast<unsigned char>(text[at + n]);
      sound = sound && (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (!sound) {
      out += u'\uFFFD';
      ++at;
      continue;
    }
    at += extra + 1;
    // Points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    if (point >= 0x10000) {
      point -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (point >> 10));
      out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    } else {
      out += static_cast<char16_t>(point);
    }
  }
  return out;
}

std::string Utf8FromUtf16(const std::u16string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t point = text[at];
    // A high surrogate counts only with a low one right after it, and ++at then consumes both; a
    // lone half becomes U+FFFD.
    if (point >= 0xD800 && point < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] < 0xE000)
      point = 0x10000 + ((point - 0xD800) << 10) + (text[++at] - 0xDC00);
    else if (point >= 0xD800 && point < 0xE000)
      point = 0xFFFD;
    if (point < 0x80) {
      out += static_cast<char>(point);
    } else if (point < 0x800) {
      out += static_cast<char>(0xC0 | (point >> 6));
      out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      out += static_cast<char>(0xE0 | (point >> 12));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (point >> 18));
      out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return out;
}

}  // namespace vidadi
