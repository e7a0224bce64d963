#pragma once
// One page picture to draw: which page, how big, from which source.

#include <cstdint>

namespace verdant {

struct RenderJob {
  int page = 0;
  /// The picture's size in device pixels.
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// Device pixels per inch, the same both ways.
  double dpi = 72;
  /// The source the picture must come from at least (PageRenderer fills it).
  std::uint64_t generation = 0;

  bool sameSize(const RenderJob& other) const {
    return page == other.page && pixelWidth == other.pixelWidth;
  }
};

}  // namespace verdant
