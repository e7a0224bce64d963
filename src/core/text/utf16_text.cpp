/*
 * Converts by wrapping the input in a local CHostText and asking it for the bytes in the other
 * encoding.
 */
#include "core/text/utf16_text.h"

#include "core/text/host_text.h"

namespace vidadi {

std::u16string Utf16FromUtf8(const std::string& text) {
  CHostText host(text.data(), text.size(), kUnicodeUTF8);
  std::size_t count = 0;
  const char* bytes =
      host.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  if (bytes == nullptr) return {};
  // The host counts bytes, not units: a count of 6 makes three UTF-16 units.
  return std::u16string(reinterpret_cast<const char16_t*>(bytes), count / sizeof(char16_t));
}

std::string Utf8FromUtf16(const std::u16string& text) {
  CHostText host(text.data(), text.size() * sizeof(char16_t), kUnicodeUTF16Native);
  std::size_t count = 0;
  const char* bytes = host.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

}  // namespace vidadi
