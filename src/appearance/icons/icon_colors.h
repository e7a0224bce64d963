#pragma once
// The colours of an icon: the comment's colour, the contrast colour that
// outlines it, the colour part of its cache key, and the template with the
// colour placeholders filled in.

#include <string>
#include <string_view>

#include "core/agg/color_value.h"

namespace vidadi {

/// Black, or middle gray when all three RGB components of the colour are
/// dark (at most 0x4040 in 16.16). "None" counts as middle gray, so black.
ColorValue IconContrastColor(const ColorValue& color);

/// "T" for no colour, else "R:G:B" in 0..255 ("255:255:0" for yellow).
std::string IconColorKeyText(const ColorValue& color);

/// The template with "$fillStroke" := the stroke colour's fill operator,
/// "$strokeFill" := the fill colour's stroke operator, then "$fill" and
/// "$stroke" (the long placeholders first: the short ones begin them). No
/// colour gives the empty text, so painting uses the colour in effect.
std::string ExpandIconTemplate(std::string_view content, const ColorValue& stroke,
                               const ColorValue& fill);

}  // namespace vidadi
