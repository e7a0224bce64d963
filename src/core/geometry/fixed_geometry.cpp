#include "core/geometry/fixed_geometry.h"

namespace vidadi {

void SetFixedRectFromCorners(FixedRect& rect, Fixed left, Fixed bottom, Fixed right, Fixed top) {
  rect = FixedRect{.left = left, .top = top, .right = right, .bottom = bottom};
}

FixedRect& InsetFixedRect(FixedRect& rect, Fixed dx, Fixed dy) {
  rect.left = rect.left + dx;
  rect.right = rect.right - dx;
  rect.top = rect.top - dy;
  rect.bottom = rect.bottom + dy;
  return rect;
}

void SetFixedMatrix(FixedMatrix& matrix, Fixed a, Fixed b, Fixed c, Fixed d, Fixed h, Fixed v) {
  matrix = FixedMatrix{.a = a, .b = b, .c = c, .d = d, .h = h, .v = v};
}

}  // namespace vidadi
