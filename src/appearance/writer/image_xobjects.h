#pragma once
// Image XObjects from 32-bit pixels (alpha, red, green, blue in memory
// order, rows without gaps), and a form of stacked image layers.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// A new Flate-encoded stream of `length` plain bytes of the host stream.
ZilObj NewFlateStream(ZilDoc doc, SXStream source, std::int64_t length);
/// 8-bit images of width x height pixels: three bytes each (RGB) or one
/// (gray), read from the stream. Sizes that are not positive, or whose
/// bytes do not fit in memory, raise kErrBadParameter.
ZilObj MakeRGBImage(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream source);
ZilObj MakeGrayImage(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream source);
/// An RGB image of the next width x height pixels of the stream, with a gray
/// /SMask when any pixel is translucent; the null object when the stream
/// ends first. Bad sizes raise as above.
ZilObj MakeImageWithMask(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream pixels);
/// A unit-square form painting every complete image that follows in the
/// stream, each over the one before.
ZilObj MakeLayeredImageForm(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream pixels);

/// Bytes in a width x height image of `bytesPerPixel`; raises
/// kErrBadParameter for sizes that are not positive or too large.
std::size_t CheckedImageBytes(std::int32_t width, std::int32_t height, std::size_t bytesPerPixel);

}  // namespace vidadi
