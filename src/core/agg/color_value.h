#pragma once
// A colour as comments store it: a space and up to four 16.16 components.

#include <array>
#include <cstdint>

#include "verd_fixed.h"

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
};

void SetColorValue(ColorValue& color, std::uint8_t space, Fixed c1, Fixed c2, Fixed c3, Fixed c4);

/// Compares the components the space uses; "no colour" equals itself, an
/// unknown space equals nothing.
bool ColorValuesEqual(const ColorValue* a, const ColorValue* b);

/// The number of components of a known space (0 for none or unknown).
int ComponentCount(std::uint8_t space);

}  // namespace vidadi
