#pragma once
// Colour conversion for the filter's colour similarity.

namespace vidadi {

struct HSV {
  float h;  // degrees, -1 for no hue
  float s;
  float v;
};

/// r, g and b in 0..1.
HSV RGBToHSV(float r, float g, float b);

}  // namespace vidadi
