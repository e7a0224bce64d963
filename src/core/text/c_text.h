#pragma once
// C texts in two forms: single-byte texts ending in one 0 byte, and UTF-16
// texts that start with the mark FE FF (big-endian units) and end in a 0
// unit. One call handles both; a marked text is compared unit by unit only
// when both texts are marked, otherwise the C library decides.

#include <cstddef>
#include <cstdint>

namespace vidadi {

/// True when the text starts with FE FF.
bool IsMarkedText(const char* text);
/// Bytes without the terminator; a marked text counts its mark. Not null.
std::size_t GetTextByteLength(const char* text);
/// Bytes before the first 0 unit of a run of 16-bit units.
std::size_t UnitTextByteLength(const char* units);

/// -1, 0 or 1 for two marked texts; otherwise strcmp's answer.
int CompareText(const char* a, const char* b);
/// Two nulls are equal; one null equals nothing.
bool EqualText(const char* a, const char* b);
int CompareTextN(const char* a, const char* b, std::size_t n);
/// Units with a 0 high byte compare lower-cased; otherwise strcasecmp.
int CompareTextNoCase(const char* a, const char* b);

/// Copies into a buffer of n bytes, always terminated inside it (a marked
/// text with a 0 unit in the last even pair).
void CopyTextToBuffer(char* buffer, const char* text, std::size_t n);

const char* FindCharInCText(const char* text, std::uint16_t character);
const char* FindLastCharInCText(const char* text, std::uint16_t character);
/// The last unit equal to the code point, or the start of a surrogate pair
/// that encodes it, in 0-terminated native-order units.
const char16_t* FindLastCodePoint(const char16_t* units, std::uint32_t codePoint);

/// Copies text into out, writing replacement (or nothing) for each
/// occurrence of a non-empty pattern; out must hold the result.
void ReplaceSubstring(char* out, const char* text, const char* pattern, const char* replacement);

}  // namespace vidadi
