#pragma once
// The text of a FreeText laid out by the host's text services inside its
// box, turned with the annotation, and written into the appearance.

#include <cstdint>

#include "core/agg/color_value.h"
#include "core/geometry/double_rect.h"
#include "verd_types.h"

namespace vidadi {

class CContentStreamWriter;

/// The defaults that runs without a style of their own take ("DA", "Q").
struct FreeTextTextStyle {
  SXAtom font = kNullAtom;  // a base font or family; Helvetica when null
  Fixed size;               // 0 draws no text
  Fixed leading;            // 0: the font's own
  std::int32_t alignment = 0;
  ColorValue color{kColorNone, {}};
};

/// Lays the spans (a rich-text cabinet, the caller's) out in the box moved
/// in by twice the border width, turned by `rotation` degrees, clipped to
/// the box, and adds the fonts it uses to the writer's resources. The
/// fonts are embedded in `doc`.
void DrawFreeTextText(CContentStreamWriter& writer, ZilDoc doc, SXCabinet spans,
                      const FreeTextTextStyle& style, Fixed borderWidth, std::int32_t rotation,
                      const DoubleRect& box);

}  // namespace vidadi
