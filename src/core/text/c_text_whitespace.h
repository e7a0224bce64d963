#pragma once
// White space in C texts and in runs of 16-bit units.

#include <cstdint>

namespace vidadi {

/// The white-space units: U+0001-U+000A, U+000D, U+0020, U+00A0,
/// U+2001-U+2003, U+2007-U+200B, U+3000, U+E009, U+FEFF, U+FF01, U+FF9F.
bool IsWhitespaceUnit(std::uint16_t unit);

/// In 0-terminated native-order units (a leading U+FEFF stays as a mark):
/// trims or removes white units; true when a character is left.
bool TrimWhitespaceUnits(char16_t* units);
bool RemoveWhitespaceUnits(char16_t* units);

/// The same for C texts (marked texts by their big-endian units; single
/// bytes 0x09-0x0D and space); false for null.
bool TrimWhitespaceInCText(char* text);
bool RemoveWhitespaceInCText(char* text);

}  // namespace vidadi
