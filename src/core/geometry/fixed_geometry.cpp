/*
 * Shrinks a rectangle in place by plain side arithmetic, so negative amounts grow it instead.
 */
#include "core/geometry/fixed_geometry.h"

namespace vidadi {

FixedRect& InsetFixedRect(FixedRect& rect, Fixed dx, Fixed dy) {
  rect.left = rect.left + dx;
  rect.right = rect.right - dx;
  rect.top = rect.top - dy;
  rect.bottom = rect.bottom + dy;
  return rect;
}

}  // namespace vidadi
