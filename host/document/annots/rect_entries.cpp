#include "host/document/annots/rect_entries.h"

#include <algorithm>

#include "host/document/objects/fixed_real.h"

namespace verdant {

namespace {

constexpr std::size_t kRectNumbers = 4;

QPDFObjectHandle Number(SharedScalars& scalars, Fixed value) {
  if (value.raw % Fixed::kOne == 0) return scalars.Integer(value.raw / Fixed::kOne);
  return scalars.Real(FixedRealText(value));
}

}  // namespace

QPDFObjectHandle RectArray(SharedScalars& scalars, const FixedRect& rect) {
  const FixedRect r{std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
                    std::max(rect.left, rect.right), std::min(rect.top, rect.bottom)};
  return QPDFObjectHandle::newArray({Number(scalars, r.left), Number(scalars, r.bottom),
                                     Number(scalars, r.right), Number(scalars, r.top)});
}

std::optional<FixedRect> ReadRect(QPDFObjectHandle array) {
  if (!array.isArray() || array.getArrayNItems() != kRectNumbers) return std::nullopt;
  double n[kRectNumbers];
  for (std::size_t i = 0; i < kRectNumbers; ++i) {
    QPDFObjectHandle item = array.getArrayItem(static_cast<int>(i));
    if (!item.isNumber()) return std::nullopt;
    n[i] = item.getNumericValue();
  }
  const Fixed x0 = Fixed::FromDouble(n[0]), y0 = Fixed::FromDouble(n[1]);
  const Fixed x1 = Fixed::FromDouble(n[2]), y1 = Fixed::FromDouble(n[3]);
  return FixedRect{std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
}

FixedRect Intersect(const FixedRect& a, const FixedRect& b) {
  FixedRect r{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
              std::max(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.top < r.bottom) r.top = r.bottom;
  return r;
}

}  // namespace verdant
