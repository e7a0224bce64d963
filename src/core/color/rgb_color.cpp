#include "core/color/rgb_color.h"

#include <algorithm>

namespace vidadi {

namespace {

constexpr std::int32_t kOne = Fixed::kOne;

std::uint16_t Channel(std::int32_t intensity) {
  const std::int32_t x = std::clamp(intensity, 0, kOne);
  if (x == 0) return 0;
  if (x == kOne) return 0xFFFF;
  return static_cast<std::uint16_t>(x - 1);
}

/// What is left of a channel under its ink and the black ink together.
std::int32_t Uncovered(Fixed ink, Fixed black) {
  return kOne - std::min<std::int64_t>(kOne, std::int64_t{ink.raw} + black.raw);
}

}  // namespace

void ColorValueToRGBColor(const ColorValue& color, RGBColor& out) {
  const auto& c = color.components;
  switch (color.space) {
    case kColorGray:
      out.red = out.green = out.blue = Channel(c[0].raw);
      break;
    case kColorRGB:
      out = RGBColor{Channel(c[0].raw), Channel(c[1].raw), Channel(c[2].raw)};
      break;
    case kColorCMYK:
      out = RGBColor{Channel(Uncovered(c[0], c[3])), Channel(Uncovered(c[1], c[3])),
                     Channel(Uncovered(c[2], c[3]))};
      break;
    default:
      break;
  }
}

}  // namespace vidadi
