/*
 * Orders, intersects and tests rectangles by comparing their sides, with top as the larger y.
 */
#include "core/geometry/fixed_rect_ops.h"

#include <algorithm>

namespace vidadi {
namespace {

Fixed Abs(Fixed value) { return value.raw < 0 ? -value : value; }

}  // namespace

void FixedRectFromCorners(FixedRect& out, const FixedRect& r) {
  out = {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
         std::min(r.top, r.bottom)};
}

void FixedRectNormalize(FixedRect& rect) {
  // Both sizes are taken before any side is overwritten: left 5 and right 2 give width 3, then
  // left 2 and right 5.
  const Fixed width = Abs(rect.right - rect.left);
  const Fixed height = Abs(rect.top - rect.bottom);
  rect.left = std::min(rect.left, rect.right);
  rect.bottom = std::min(rect.top, rect.bottom);
  rect.right = rect.left + width;
  rect.top = rect.bottom + height;
}

void FixedRectToQuad(const FixedRect& r, FixedQuad& out) {
  out = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
}

bool FixedRectIntersect(FixedRect& out, const FixedRect& a, const FixedRect& b) {
  // Written even without an overlap, and then with crossed sides: spans 0 to 4 and 6 to 9 give
  // left 6, right 4 and false.
  out = {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
         std::max(a.bottom, b.bottom)};
  return out.right >= out.left && out.top >= out.bottom;
}

bool FixedRectContainsPoint(const FixedRect& r, const FixedPoint& p) {
  return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top;
}

}  // namespace vidadi
