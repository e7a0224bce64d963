#pragma once
// Splits a paragraph range into runs of one face, script, style and
// direction, and shapes each with HarfBuzz. Characters the style's font
// lacks take a fallback face; ones no face has become box runs.

#include <vector>

#include "host/text/layout/shaping/glyph_run.h"

namespace verdant::text_layout {

/// Bidirectional embedding levels of a paragraph, one per unit.
std::vector<std::uint8_t> BidiLevels(const std::u16string& text);

/// Runs of units [start, end) of the paragraph, in logical order.
std::vector<GlyphRun> ShapeRange(const StyledParagraph& paragraph,
                                 const std::vector<TextStyle>& styles,
                                 const std::vector<std::uint8_t>& levels, std::size_t start,
                                 std::size_t end);

}  // namespace verdant::text_layout
