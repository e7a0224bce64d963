#pragma once
// Shaped glyphs of one run: one face, one style, one direction.

#include <cstdint>
#include <string>
#include <vector>

#include "host/text/layout/fallback/shaping_face.h"
#include "host/text/layout/shaping/styled_text.h"

namespace verdant::text_layout {

struct Glyph {
  std::uint32_t id = 0;
  double advance = 0;  // points
  double dx = 0;       // offset from the pen, points
  double dy = 0;
  std::uint32_t cluster = 0;  // the unit of the paragraph it starts at
};

struct GlyphRun {
  ShapingFace* face = nullptr;  // null: characters no font has, shown as boxes
  const TextStyle* style = nullptr;
  bool rightToLeft = false;
  std::size_t start = 0;  // units of the paragraph
  std::size_t end = 0;
  std::u16string text;        // units [start, end)
  std::vector<Glyph> glyphs;  // in visual order
  double width = 0;           // points

  /// The size the glyphs are drawn at and how far the baseline is raised,
  /// for super- and subscripts.
  double drawSize() const;
  double rise() const;
};

}  // namespace verdant::text_layout
