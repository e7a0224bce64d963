#include "host/text/layout/layout/laid_text.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "host/runtime/core/host_errors.h"
#include "host/text/layout/fallback/font_fallback.h"
#include "host/text/layout/shaping/run_shaper.h"

namespace verdant::text_layout {

namespace {

/// Advances per unit of the paragraph in logical order, from one shaping of
/// the whole paragraph: the basis for choosing line breaks.
std::vector<double> UnitAdvances(const StyledParagraph& paragraph,
                                 const std::vector<TextStyle>& styles,
                                 const std::vector<std::uint8_t>& levels) {
  std::vector<double> advances(paragraph.text.size(), 0);
  for (const GlyphRun& run : ShapeRange(paragraph, styles, levels, 0, paragraph.text.size()))
    for (const Glyph& glyph : run.glyphs) advances[glyph.cluster] += glyph.advance;
  return advances;
}

/// The break opportunities after position 0, ending with the text's end.
std::vector<std::size_t> BreakOpportunities(const std::u16string& text) {
  std::vector<std::size_t> breaks;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_SUCCESS(status)) {
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    iterator->setText(alias);
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
      breaks.push_back(static_cast<std::size_t>(at));
  }
  if (breaks.empty() || breaks.back() != text.size()) breaks.push_back(text.size());
  return breaks;
}

std::size_t WithoutTrailingBlanks(const std::u16string& text, std::size_t start, std::size_t end) {
  while (end > start && u_isWhitespace(text[end - 1])) --end;
  return end;
}

/// [start, end) ranges of the paragraph's lines.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const std::u16string& text,
                                                            const std::vector<double>& advances,
                                                            std::optional<double> width) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  if (!width) return {{0, text.size()}};
  std::vector<double> prefix(text.size() + 1, 0);
  for (std::size_t i = 0; i < text.size(); ++i) prefix[i + 1] = prefix[i] + advances[i];
  const auto fits = [&](std::size_t start, std::size_t end) {
    return prefix[WithoutTrailingBlanks(text, start, end)] - prefix[start] <= *width + 1e-6;
  };
  std::size_t lineStart = 0;
  std::size_t lastFit = 0;
  for (const std::size_t opportunity : BreakOpportunities(text)) {
    while (!fits(lineStart, opportunity)) {
      if (lastFit > lineStart) {
        lines.emplace_back(lineStart, lastFit);
        lineStart = lastFit;
        continue;
      }
      // One word wider than the line: it breaks where the width ends,
      // keeping at least one character on each line.
      std::size_t cut = lineStart;
      U16_FWD_1(text.data(), cut, opportunity);
      while (cut < opportunity) {
        std::size_t next = cut;
        U16_FWD_1(text.data(), next, opportunity);
        if (!fits(lineStart, next)) break;
        cut = next;
      }
      lines.emplace_back(lineStart, cut);
      lineStart = lastFit = cut;
    }
    lastFit = opportunity;
  }
  if (lineStart < text.size() || lines.empty()) lines.emplace_back(lineStart, text.size());
  return lines;
}

/// The runs of a line in visual order.
std::vector<GlyphRun> VisualRuns(const StyledParagraph& paragraph,
                                 const std::vector<TextStyle>& styles,
                                 const std::vector<std::uint8_t>& levels, std::size_t start,
                                 std::size_t end) {
  std::vector<GlyphRun> runs;
  if (start == end) return runs;
  const bool mixed = std::any_of(levels.begin() + static_cast<std::ptrdiff_t>(start),
                                 levels.begin() + static_cast<std::ptrdiff_t>(end),
                                 [](std::uint8_t level) { return level != 0; });
  if (!mixed) return ShapeRange(paragraph, styles, levels, start, end);
  // The levels decide the visual order: runs of higher levels reverse in place.
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::size_t i = start; i < end;) {
    std::size_t j = i;
    while (j < end && levels[j] == levels[i]) ++j;
    pieces.emplace_back(i, j);
    i = j;
  }
  std::vector<UBiDiLevel> pieceLevels;
  for (const auto& piece : pieces) pieceLevels.push_back(levels[piece.first]);
  std::vector<int32_t> order(pieces.size());
  ubidi_reorderVisual(pieceLevels.data(), static_cast<int32_t>(pieces.size()), order.data());
  for (const int32_t index : order) {
    const auto& piece = pieces[static_cast<std::size_t>(index)];
    std::vector<GlyphRun> shaped = ShapeRange(paragraph, styles, levels, piece.first, piece.second);
    if (levels[piece.first] & 1) std::reverse(shaped.begin(), shaped.end());
    for (GlyphRun& run : shaped) runs.push_back(std::move(run));
  }
  return runs;
}

/// Extent of a line from its runs, or from the style of an empty line.
void MeasureLine(LaidLine& line, const TextStyle& emptyStyle) {
  const auto take = [&](const ShapingFace& face, double size) {
    const double scale = size / face.unitsPerEm();
    line.ascent = std::max(line.ascent, face.ascender() * scale);
    line.descent = std::max(line.descent, -face.descender() * scale);
    line.gap = std::max(line.gap, face.lineGap() * scale);
  };
  for (const GlyphRun& run : line.runs) {
    line.width += run.width;
    const ShapingFace& face =
        run.face ? *run.face : FontFallback::Instance().Match(run.style->font);
    take(face, run.style->size);
  }
  if (line.runs.empty()) take(FontFallback::Instance().Match(emptyStyle.font), emptyStyle.size);
}

}  // namespace

double LaidText::Width() const {
  double width = 0;
  for (const LaidLine& line : lines) width = std::max(width, line.width);
  return width;
}

double LaidText::Height(double lineSpacing) const {
  if (lines.empty()) return 0;
  double height = lines.front().ascent;
  for (std::size_t i = 1; i < lines.size(); ++i)
    height +=
        lineSpacing > 0 ? lineSpacing : lines[i - 1].descent + lines[i - 1].gap + lines[i].ascent;
  return height + lines.back().descent;
}

LaidText LayOut(const StyledText& text, std::optional<double> wrapWidth) {
  LaidText laid;
  for (const StyledParagraph& paragraph : text.paragraphs) {
    const std::vector<std::uint8_t> levels = BidiLevels(paragraph.text);
    const std::vector<double> advances = UnitAdvances(paragraph, text.styles, levels);
    const std::uint16_t first =
        paragraph.styleOf.empty() ? paragraph.endStyle : paragraph.styleOf[0];
    for (const auto& [start, end] : BreakLines(paragraph.text, advances, wrapWidth)) {
      LaidLine line;
      line.alignment = text.styles[first].alignment;
      line.start = start;
      line.end = end;
      line.runs = VisualRuns(paragraph, text.styles, levels, start,
                             WithoutTrailingBlanks(paragraph.text, start, end));
      MeasureLine(line, text.styles[paragraph.endStyle]);
      laid.lines.push_back(std::move(line));
    }
  }
  return laid;
}

}  // namespace verdant::text_layout
