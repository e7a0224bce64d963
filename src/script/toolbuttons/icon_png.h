#pragma once
// A PNG file of RGBA pixels, for the host's icons, which read common
// picture formats only. Stored without compression: icons are tiny.

#include <cstdint>
#include <vector>

namespace vidadi {

/// The PNG of `width` x `height` pixels of 4 bytes each (red, green, blue,
/// alpha), rows from the top; `pixels` holds at least width * height * 4.
std::vector<std::uint8_t> PngOfPixels(const std::uint8_t* pixels, std::int32_t width,
                                      std::int32_t height);

}  // namespace vidadi
