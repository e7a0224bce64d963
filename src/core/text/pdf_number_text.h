#pragma once
// Numbers and names as PDF content syntax spells them.

#include <string>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// Digits after the point: coordinates and widths, colour components.
inline constexpr int kNumberDigits = 4;
inline constexpr int kColorDigits = 6;

/// The value as a PDF number (VerdSupport.FixedToText): locale-independent,
/// at most `digits` digits after the point.
std::string FixedText(Fixed value, int digits);

/// The atom's text as a name token: "/" then each byte, written as "#" and two
/// hex digits when it is outside 33..126 or one of the delimiters "%()<>[]{}/#".
std::string FormatName(SXAtom atom);

}  // namespace vidadi
