#pragma once
// The Unicode formats of host texts: UTF-16BE without mark, UTF-16 in the
// processor's order, UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>

namespace verdant {

enum class UnicodeFormat : std::int16_t { kUTF16BE = 0, kUTF16Native = 1, kUTF8 = 2 };

/// Raises kErrBadParameter for a format outside the three.
UnicodeFormat CheckedUnicodeFormat(std::int16_t format, const char* operation);
/// Bytes before the 0 unit (0 byte for UTF-8).
std::size_t TerminatedLength(const void* units, UnicodeFormat format);
std::u16string DecodeUnicode(const void* units, std::size_t byteCount, UnicodeFormat format);
/// The bytes of the format followed by its terminator (one or two 0 bytes).
std::string EncodeUnicodeTerminated(const std::u16string& units, UnicodeFormat format);
std::size_t TerminatorSize(UnicodeFormat format);

}  // namespace verdant
