#pragma once
// Text broken into lines: each line's runs in visual order with its extent.
// Runs point at the styles of the StyledText they came from, which must
// outlive them.

#include <optional>
#include <vector>

#include "host/text/layout/shaping/glyph_run.h"
#include "host/text/layout/shaping/styled_text.h"

namespace verdant::text_layout {

struct LaidLine {
  std::vector<GlyphRun> runs;  // visual order, left to right
  double width = 0;            // points, trailing blanks left out
  double ascent = 0;           // above the baseline
  double descent = 0;          // below the baseline, positive
  double gap = 0;              // the fonts' extra space between lines
  int alignment = 0;
  std::size_t start = 0;  // units of its paragraph, trailing blanks included
  std::size_t end = 0;

  double height() const { return ascent + descent + gap; }
};

struct LaidText {
  std::vector<LaidLine> lines;

  double Width() const;
  /// From the first line's top to the last line's bottom, each line
  /// `lineSpacing` below the previous one when that is not 0.
  double Height(double lineSpacing) const;
};

/// Lines of the text; with a width, lines break at the opportunities that
/// Unicode gives, and inside a word only when the word alone is too wide.
LaidText LayOut(const StyledText& text, std::optional<double> wrapWidth);

}  // namespace verdant::text_layout
