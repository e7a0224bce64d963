#include "core/agg/color_value.h"

#include <algorithm>

namespace vidadi {

void SetColorValue(ColorValue& color, std::uint8_t space, Fixed c1, Fixed c2, Fixed c3, Fixed c4) {
  color.space = space;
  color.components = {c1, c2, c3, c4};
}

int ComponentCount(std::uint8_t space) {
  switch (space) {
    case kColorGray:
      return 1;
    case kColorRGB:
      return 3;
    case kColorCMYK:
      return 4;
    default:
      return 0;
  }
}

bool ColorValuesEqual(const ColorValue* a, const ColorValue* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->space != b->space) return false;
  if (a->space == kColorNone) return true;
  const int count = ComponentCount(a->space);
  if (count == 0) return false;
  return std::equal(a->components.begin(), a->components.begin() + count, b->components.begin());
}

}  // namespace vidadi
