#pragma once
// A colour value as a 16-bit-a-channel drawing colour, for pictures drawn
// with the desktop's colours.

#include <cstdint>

#include "core/agg/color_value.h"

namespace vidadi {

struct RGBColor {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
};

/// Each channel from an intensity of 0 to 1: 0 gives 0, 1 gives 0xFFFF.
/// Gray, RGB and CMYK (black darkening every channel) are converted; a colour
/// of no or an unknown space leaves `out` as it was.
void ColorValueToRGBColor(const ColorValue& color, RGBColor& out);

}  // namespace vidadi
