#pragma once
// A colour as comments store it: a space and up to four 16.16 components.

#include <array>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

enum ColorSpace : std::uint8_t {
  kColorGray = 0,
  kColorRGB = 1,
  kColorCMYK = 2,
  kColorNone = 127,  // no colour (transparent)
};

struct ColorValue {
  std::uint8_t space = kColorGray;
  std::array<Fixed, 4> components{};

  /// Reads a colour array of a PDF: 1, 3 or 4 numbers give gray, RGB or
  /// CMYK, any other length no colour with zero components. Answers `out`,
  /// or null (leaving `out` untouched) when the object is not an array.
  static ColorValue* FromZilArray(ZilObj object, ColorValue& out);
};

void SetColorValue(ColorValue& color, std::uint8_t space, Fixed c1, Fixed c2, Fixed c3, Fixed c4);

/// Compares the components the space uses; "no colour" equals itself, an
/// unknown space equals nothing.
bool ColorValuesEqual(const ColorValue* a, const ColorValue* b);

/// The number of components of a known space (0 for none or unknown).
int ComponentCount(std::uint8_t space);

}  // namespace vidadi
