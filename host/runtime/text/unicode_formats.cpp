#include "host/runtime/text/unicode_formats.h"

#include <cstring>

#include "host/runtime/text/script_codec.h"
#include "host/runtime/text/text_errors.h"
#include "verd_types.h"

namespace verdant {

UnicodeFormat CheckedUnicodeFormat(std::int16_t format, const char* operation) {
  if (format < 0 || format > static_cast<std::int16_t>(UnicodeFormat::kUTF8)) {
    RaiseTextError(kErrBadParameter, std::string(operation) + ": Unicode format " +
                                         std::to_string(format) + " is not 0, 1 or 2");
  }
  return static_cast<UnicodeFormat>(format);
}

std::size_t TerminatorSize(UnicodeFormat format) { return format == UnicodeFormat::kUTF8 ? 1 : 2; }

std::size_t TerminatedLength(const void* units, UnicodeFormat format) {
  const auto* bytes = static_cast<const char*>(units);
  if (format == UnicodeFormat::kUTF8) return std::strlen(bytes);
  std::size_t length = 0;
  while (bytes[length] != 0 || bytes[length + 1] != 0) length += 2;
  return length;
}

std::u16string DecodeUnicode(const void* units, std::size_t byteCount, UnicodeFormat format) {
  const std::string_view bytes(static_cast<const char*>(units), byteCount);
  switch (format) {
    case UnicodeFormat::kUTF16BE:
      return FromUTF16BE(bytes);
    case UnicodeFormat::kUTF16Native: {
      std::u16string decoded(byteCount / 2, u'\0');
      std::memcpy(decoded.data(), bytes.data(), decoded.size() * 2);
      return decoded;
    }
    case UnicodeFormat::kUTF8:
      return FromUTF8(bytes);
  }
  return {};
}

std::string EncodeUnicodeTerminated(const std::u16string& units, UnicodeFormat format) {
  std::string bytes;
  switch (format) {
    case UnicodeFormat::kUTF16BE:
      bytes = ToUTF16BE(units);
      break;
    case UnicodeFormat::kUTF16Native:
      bytes.assign(reinterpret_cast<const char*>(units.data()), units.size() * 2);
      break;
    case UnicodeFormat::kUTF8:
      bytes = ToUTF8(units);
      break;
  }
  bytes.append(TerminatorSize(format), '\0');
  return bytes;
}

}  // namespace verdant
