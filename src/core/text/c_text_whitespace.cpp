/*
 * Trims or removes white space in place, for native units, big-endian marked texts and single-byte
 * texts. The unit forms share two templates that reach the text through a small accessor, while
 * single bytes have their own loops and their own white set. Results never grow, so the caller's
 * buffer always suffices, and a leading mark is stepped over and kept.
 */
#include "core/text/c_text_whitespace.h"

#include <cstddef>
#include <cstring>

#include "core/text/c_text.h"

namespace vidadi {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
// Removal examines at most this many characters.
constexpr std::size_t kRemoveLimit = 65535;

// This set differs from IsWhitespaceUnit: bytes 0x0B and 0x0C are white here but not as units,
// while 0x01 to 0x08 are white only as units.
bool IsWhiteByte(unsigned char byte) { return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20; }

// Unit access that works on native (char16_t) and big-endian (byte) runs.
struct NativeUnits {
  char16_t* p;
  std::uint16_t Get(std::size_t i) const { return p[i]; }
  void Set(std::size_t i, std::uint16_t unit) const { p[i] = unit; }
};
// Indexes count units, not bytes, so index 1 is the first unit after the FE FF mark.
struct BigEndianUnits {
  char* p;
  std::uint16_t Get(std::size_t i) const {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(p[2 * i]) << 8) |
                                      static_cast<unsigned char>(p[2 * i + 1]));
  }
  void Set(std::size_t i, std::uint16_t unit) const {
    p[2 * i] = static_cast<char>(unit >> 8);
    p[2 * i + 1] = static_cast<char>(unit & 0xFF);
  }
};

template <typename Units>
std::size_t CountUnits(const Units& units, std::size_t from) {
  std::size_t end = from;
  while (units.Get(end) != 0) ++end;
  return end;
}

// The first index protects the mark, which IsWhitespaceUnit would otherwise count as white. For
// mark, space, "A", space: first is 1, start 2 and last 3, so "A" moves to index 1 and the 0 goes
// to index 2.
template <typename Units>
bool TrimUnits(const Units& units, std::size_t first) {
  const std::size_t end = CountUnits(units, first);
  std::size_t start = first;
  while (start < end && IsWhitespaceUnit(units.Get(start))) ++start;
  std::size_t last = end;
  while (last > start && IsWhitespaceUnit(units.Get(last - 1))) --last;
  // Copying upwards is correct for the overlapping ranges because the target index is never above
  // the source index.
  for (std::size_t i = start; i < last; ++i) units.Set(first + i - start, units.Get(i));
  units.Set(first + last - start, 0);
  return last > start;
}

template <typename Units>
bool RemoveUnits(const Units& units, std::size_t first) {
  std::size_t kept = first;
  std::size_t i = first;
  // The limit counts examined characters, white ones included, and starts after the mark. The rest
  // is still moved down to close the gap, but its white space stays.
  for (; units.Get(i) != 0 && i - first < kRemoveLimit; ++i) {
    if (!IsWhitespaceUnit(units.Get(i))) units.Set(kept++, units.Get(i));
  }
  while (units.Get(i) != 0) units.Set(kept++, units.Get(i++));  // past the limit: kept as is
  units.Set(kept, 0);
  return kept > first;
}

}  // namespace

// Unit 0 is not in the set, so the scans that skip white units can't run over a terminator.
bool IsWhitespaceUnit(std::uint16_t unit) {
  return (unit >= 0x0001 && unit <= 0x000A) || unit == 0x000D || unit == 0x0020 || unit == 0x00A0 ||
         (unit >= 0x2001 && unit <= 0x2003) || (unit >= 0x2007 && unit <= 0x200B) ||
         unit == 0x3000 || unit == 0xE009 || unit == 0xFEFF || unit == 0xFF01 || unit == 0xFF9F;
}

bool TrimWhitespaceUnits(char16_t* units) {
  if (units == nullptr) return false;
  return TrimUnits(NativeUnits{units}, units[0] == kByteOrderMark ? 1 : 0);
}

bool RemoveWhitespaceUnits(char16_t* units) {
  if (units == nullptr) return false;
  return RemoveUnits(NativeUnits{units}, units[0] == kByteOrderMark ? 1 : 0);
}

bool TrimWhitespaceInCText(char* text) {
  if (text == nullptr) return false;
  if (IsMarkedText(text)) return TrimUnits(BigEndianUnits{text}, 1);
  const std::size_t length = std::strlen(text);
  std::size_t start = 0;
  while (start < length && IsWhiteByte(static_cast<unsigned char>(text[start]))) ++start;
  std::size_t last = length;
  while (last > start && IsWhiteByte(static_cast<unsigned char>(text[last - 1]))) --last;
  // Source and target overlap, hence memmove. For "  ab " start is 2 and last is 4: two bytes move
  // to the front and the terminator goes to index 2.
  std::memmove(text, text + start, last - start);
  text[last - start] = 0;
  return last > start;
}

bool RemoveWhitespaceInCText(char* text) {
  if (text == nullptr) return false;
  if (IsMarkedText(text)) return RemoveUnits(BigEndianUnits{text}, 1);
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; text[i] != 0 && i < kRemoveLimit; ++i) {
    if (!IsWhiteByte(static_cast<unsigned char>(text[i]))) text[kept++] = text[i];
  }
  while (text[i] != 0) text[kept++] = text[i++];
  text[kept] = 0;
  return kept > 0;
}

}  // namespace vidadi
