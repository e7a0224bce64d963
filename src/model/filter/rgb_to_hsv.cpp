// RGB to hue, saturation and value.

#include "model/filter/rgb_to_hsv.h"

#include <algorithm>

namespace vidadi {

namespace {
constexpr float kNoHue = -1.0f;
constexpr float kDegreesPerSector = 60.0f;
constexpr float kFullCircle = 360.0f;
}  // namespace

HSV RGBToHSV(float r, float g, float b) {
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  HSV out{kNoHue, 0.0f, max};
  // Black leaves here, before the division by `max`.
  if (max == 0.0f) return out;
  const float delta = max - min;
  out.s = delta / max;
  // Greys have no spread to divide by and keep the no-hue mark.
  if (delta == 0.0f) return out;
  float h = 0.0f;
  if (r == max)
    h = (g - b) / delta;
  else if (g == max)
    h = 2.0f + (b - r) / delta;
  else
    h = 4.0f + (r - g) / delta;
  h *= kDegreesPerSector;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, stored as 330.
  if (h < 0.0f) h += kFullCircle;
  out.h = h;
  return out;
}

}  // namespace vidadi
