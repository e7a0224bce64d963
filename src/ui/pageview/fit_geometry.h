#pragma once
// Fitting page-space rectangles into device rectangles: the matrix that
// shows one inside another, a picture's size on screen, and a form's box.

#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// The matrix that maps the source's centre onto the target's, scaled
/// uniformly so that the source fits, with the vertical axis flipped (page
/// space grows up, device space down).
FixedMatrix MakeFitMatrix(const DeviceRect& target, const FixedRect& source);

struct PixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

/// The rectangle's size in screen pixels (110 per 72 points), shrunk with
/// its aspect kept to at most the maximum height and then width.
PixelSize FitSizeAtScreenResolution(const FixedRect& rect, std::int32_t maxWidth,
                                    std::int32_t maxHeight);

/// A form's "BBox" mapped by its "Matrix" (the identity when absent).
FixedRect GetFormBBoxInUserSpace(ZilObj form);

}  // namespace vidadi
