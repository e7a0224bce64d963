#pragma once
// The vertical metrics of a document font that line layout needs.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// In thousandths of the text size, as font descriptors give them.
struct FontBoxMetrics {
  std::int32_t top = 0;      // of the font bounding box
  std::int32_t bottom = 0;   // of the font bounding box, negative below the baseline
  std::int32_t descent = 0;  // negative below the baseline; 0 when unknown

  /// Read from the font's descriptor (a CID font's from its descendant); a
  /// font without one, or the null object, gets the standard sans-serif box.
  static FontBoxMetrics ForFont(ZilObj font);
};

}  // namespace vidadi
