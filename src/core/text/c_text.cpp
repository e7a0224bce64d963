/*
 * Measures, compares, searches and copies C texts, choosing the marked or the single-byte path on
 * each call with IsMarkedText. Marked texts are read as big-endian units assembled from bytes, so
 * the result doesn't depend on the processor or on alignment. Nothing is allocated or kept between
 * calls: callers supply terminated input and output buffers that are large enough.
 */
#include "core/text/c_text.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace vidadi {

namespace {

constexpr unsigned char kMarkHigh = 0xFE;
constexpr unsigned char kMarkLow = 0xFF;

unsigned Byte(const char* p, std::size_t i) { return static_cast<unsigned char>(p[i]); }
std::uint16_t UnitAt(const char* p, std::size_t i) {
  return static_cast<std::uint16_t>((Byte(p, i) << 8) | Byte(p, i + 1));
}
int Sign(int value) { return (value > 0) - (value < 0); }

unsigned LowerLow(std::uint16_t unit) {
  return (unit >> 8) == 0 ? static_cast<unsigned>(std::tolower(unit & 0xFF)) : (unit & 0xFF);
}

}  // namespace

bool IsMarkedText(const char* text) {
  // The second byte is read only when the first is FE, so an empty single-byte text is never read
  // past its terminator.
  return text != nullptr && Byte(text, 0) == kMarkHigh && Byte(text, 1) == kMarkLow;
}

// Steps by whole units, so two 0 bytes that belong to neighbouring units don't end the run: 01 00
// 00 41 00 00 has length 4.
std::size_t UnitTextByteLength(const char* units) {
  std::size_t length = 0;
  while (units[length] != 0 || units[length + 1] != 0) length += 2;
  return length;
}

std::size_t GetTextByteLength(const char* text) {
  return IsMarkedText(text) ? 2 + UnitTextByteLength(text + 2) : std::strlen(text);
}

int CompareText(const char* a, const char* b) {
  if (!IsMarkedText(a) || !IsMarkedText(b)) return std::strcmp(a, b);
  for (std::size_t i = 2;; i += 2) {
    const std::uint16_t left = UnitAt(a, i);
    const std::uint16_t right = UnitAt(b, i);
    if (left != right) return left < right ? -1 : 1;
    // Both units are equal here, so one 0 means both texts end together. A shorter text has
    // already sorted first, its 0 being below any other unit.
    if (left == 0) return 0;
  }
}

bool EqualText(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return CompareText(a, b) == 0;
}

// For marked texts n counts bytes, including the mark, not characters. High bytes come first, so
// comparing byte by byte gives the same order as comparing units.
int CompareTextN(const char* a, const char* b, std::size_t n) {
  if (!IsMarkedText(a) || !IsMarkedText(b)) return std::strncmp(a, b, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (Byte(a, i) != Byte(b, i)) return Byte(a, i) < Byte(b, i) ? -1 : 1;
    // Only an odd index completes a unit; testing there keeps the low byte of one unit and the
    // high byte of the next from passing as a terminator.
    if ((i & 1) != 0 && Byte(a, i - 1) == 0 && Byte(a, i) == 0) return 0;
  }
  return 0;
}

int CompareTextNoCase(const char* a, const char* b) {
  if (!IsMarkedText(a) || !IsMarkedText(b)) return Sign(strcasecmp(a, b));
  for (std::size_t i = 2;; i += 2) {
    const std::uint16_t left = UnitAt(a, i);
    const std::uint16_t right = UnitAt(b, i);
    if ((left >> 8) == 0 && (right >> 8) == 0) {
      if (LowerLow(left) != LowerLow(right)) return LowerLow(left) < LowerLow(right) ? -1 : 1;
    } else if (left != right) {
      return left < right ? -1 : 1;
    }
    if (left == 0) return 0;
  }
}

void CopyTextToBuffer(char* buffer, const char* text, std::size_t n) {
  if (!IsMarkedText(text)) {
    if (n == 0) return;
    std::strncpy(buffer, text, n);
    buffer[n - 1] = 0;
    return;
  }
  // A marked text may only be cut between units. With n = 7, even is 6: FE FF 00 41 00 42 is
  // copied, then the last pair is zeroed, leaving the mark and "A".
  const std::size_t even = n & ~static_cast<std::size_t>(1);
  if (even < 2) return;
  const std::size_t copied = std::min(GetTextByteLength(text) + 2, even);
  std::memcpy(buffer, text, copied);
  buffer[even - 2] = 0;
  buffer[even - 1] = 0;
}

const char* FindCharInCText(const char* text, std::uint16_t character) {
  if (!IsMarkedText(text)) return std::strchr(text, character);
  for (std::size_t i = 0;; i += 2) {
    const std::uint16_t unit = UnitAt(text, i);
    // Tested before the end check, so searching for 0 returns the terminator, as strchr does.
    // FindLastCharInCText checks the end first and gives null for 0 in a marked text.
    if (unit == character) return text + i;
    if (i >= 2 && unit == 0) return nullptr;
  }
}

const char* FindLastCharInCText(const char* text, std::uint16_t character) {
  if (!IsMarkedText(text)) return std::strrchr(text, character);
  const char* found = nullptr;
  for (std::size_t i = 0;; i += 2) {
    const std::uint16_t unit = UnitAt(text, i);
    if (i >= 2 && unit == 0) return found;
    if (unit == character) found = text + i;
  }
}

const char16_t* FindLastCodePoint(const char16_t* units, std::uint32_t codePoint) {
  constexpr char16_t kSurrogateFirst = 0xD800;
  constexpr char16_t kSurrogateLast = 0xDFFF;
  const char16_t* found = nullptr;
  for (const char16_t* p = units; *p != 0; ++p) {
    if (*p == codePoint) {
      found = p;
    } else if (*p >= kSurrogateFirst && *p <= kSurrogateLast && p[1] != 0) {
      // Joins the pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The result points at the first unit of the pair.
      const std::uint32_t decoded = 0x10000 + ((static_cast<std::uint32_t>(*p) - 0xD800) << 10) +
                                    (static_cast<std::uint32_t>(p[1]) - 0xDC00);
      if (decoded == codePoint) found = p;
    }
  }
  return found;
}

// Matches are taken from left to right and never overlap: "aaa" with "aa" replaced by "b" gives
// "ba". Text is still being read while out is written, so the two must be separate buffers.
void ReplaceSubstring(char* out, const char* text, const char* pattern, const char* replacement) {
  const std::size_t patternLength = GetTextByteLength(pattern);
  const std::size_t replacementLength = replacement ? GetTextByteLength(replacement) : 0;
  const std::size_t length = GetTextByteLength(text);
  std::size_t written = 0;
  for (std::size_t i = 0; i < length;) {
    if (patternLength > 0 && i + patternLength <= length &&
        CompareTextN(text + i, pattern, patternLength) == 0) {
      std::memcpy(out + written, replacement, replacementLength);
      written += replacementLength;
      i += patternLength;
    } else {
      out[written++] = text[i++];
    }
  }
  out[written] = 0;
}

}  // namespace vidadi
