#include "ui/pageview/fit_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"

namespace vidadi {

namespace {

constexpr double kScreenPixelsPerInch = 110;
constexpr double kPointsPerInch = 72;

Fixed Magnitude(Fixed value) { return value.raw < 0 ? -value : value; }
Fixed Half(std::int64_t sum) { return Fixed::Saturate(sum * Fixed::kOne / 2); }
Fixed HalfOf(Fixed a, Fixed b) { return Fixed::Saturate((std::int64_t{a.raw} + b.raw) / 2); }

std::int32_t Scaled(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
  return denominator == 0 ? 0
                          : static_cast<std::int32_t>(
                                std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

FixedMatrix MakeFitMatrix(const DeviceRect& target, const FixedRect& source) {
  const Fixed targetWidth = Fixed::FromInt(std::abs(std::int64_t{target.right} - target.left));
  const Fixed targetHeight = Fixed::FromInt(std::abs(std::int64_t{target.bottom} - target.top));
  const Fixed scale = std::min(targetWidth / Magnitude(source.right - source.left),
                               targetHeight / Magnitude(source.top - source.bottom));
  const Fixed sourceX = HalfOf(source.left, source.right);
  const Fixed sourceY = HalfOf(source.top, source.bottom);
  const Fixed targetX = Half(std::int64_t{target.left} + target.right);
  const Fixed targetY = Half(std::int64_t{target.top} + target.bottom);
  // Translate by minus the source centre, scale by (s, -s), translate by
  // the target centre.
  return FixedMatrix{.a = scale,
                     .b = Fixed{},
                     .c = Fixed{},
                     .d = -scale,
                     .h = targetX - scale * sourceX,
                     .v = targetY + scale * sourceY};
}

PixelSize FitSizeAtScreenResolution(const FixedRect& rect, std::int32_t maxWidth,
                                    std::int32_t maxHeight) {
  const double toPixels = kScreenPixelsPerInch / kPointsPerInch;
  PixelSize size{static_cast<std::int32_t>(
                     std::lround(std::abs((rect.right - rect.left).ToDouble()) * toPixels)),
                 static_cast<std::int32_t>(
                     std::lround(std::abs((rect.top - rect.bottom).ToDouble()) * toPixels))};
  if (size.height > maxHeight) {
    size.width = Scaled(size.width, maxHeight, size.height);
    size.height = maxHeight;
  }
  if (size.width > maxWidth) {
    size.height = Scaled(size.height, maxWidth, size.width);
    size.width = maxWidth;
  }
  return size;
}

FixedRect GetFormBBoxInUserSpace(ZilObj form) {
  FixedRect box{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  FixedMatrix matrix = kIdentityFixedMatrix;
  ReadMatrixEntry(form, pdf_names::gMatrix.Get(), matrix);
  FixedRect out{};
  gHost.support->TransformFixedRect(&matrix, &box, &out);
  return out;
}

}  // namespace vidadi
