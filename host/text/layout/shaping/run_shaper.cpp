/*
 * Turns a range of a paragraph into shaped glyph runs. BidiLevels gives each unit its embedding
 * level, and ShapeRange uses these levels with style, script and face to cut the range into runs.
 * Runs with a face are shaped by HarfBuzz, the others get boxes. ShapeRange returns its runs in
 * text order; only the glyphs inside a run are in visual order.
 */
#include "host/text/layout/shaping/run_shaper.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "host/runtime/core/host_errors.h"
#include "host/text/layout/fallback/font_fallback.h"

namespace verdant::text_layout {

namespace {

// Super- and subscripts: drawn smaller, the baseline moved by a share of the size.
constexpr double kScriptScale = 0.65;
// Shares of the full size, not the reduced one: a 12-point superscript is drawn at 7.8 and raised
// by 4.2, a subscript lowered by 1.8.
constexpr double kSuperscriptRise = 0.35;
constexpr double kSubscriptRise = -0.15;
// A character no font has takes this share of the em, drawn as a box.
constexpr double kMissingAdvance = 0.6;

// Frees the HarfBuzz buffer on every way out of Shape, including an exception.
struct HbBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~HbBuffer() { hb_buffer_destroy(buffer); }
};

/// Characters that may stay in the face of their neighbours.
bool IsNeutral(char32_t c) {
  const auto category = static_cast<UCharCategory>(u_charType(c));
  return category == U_SPACE_SEPARATOR || category == U_NON_SPACING_MARK ||
         category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR || category == U_CONTROL_CHAR;
}

bool IsInvisible(char32_t c) {
  const auto category = static_cast<UCharCategory>(u_charType(c));
  return category == U_FORMAT_CHAR || category == U_CONTROL_CHAR;
}

// What must stay equal from one character to the next for them to share a run; a change in any
// field starts a new one.
struct UnitClass {
  ShapingFace* face;
  UScriptCode script;
  std::uint16_t style;
  std::uint8_t level;
  bool operator==(const UnitClass&) const = default;
};

void Shape(GlyphRun& run, const std::u16string& text) {
  const double scale = run.drawSize() / run.face->unitsPerEm();
  HbBuffer buffer;
  // The whole paragraph is passed with the run as a slice, so letters beside the run still act as
  // context for joining. It also makes the cluster values count from the paragraph's start, as
  // Glyph::cluster requires.
  hb_buffer_add_utf16(buffer.buffer, reinterpret_cast<const std::uint16_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned int>(run.start),
                      static_cast<int>(run.end - run.start));
  // Set before the guess below, which fills in only what is unset; the direction must come from
  // the bidi level and not from the script.
  hb_buffer_set_direction(buffer.buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer.buffer);
  hb_shape(run.face->font(), buffer.buffer, nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.buffer, &count);
  for (unsigned int i = 0; i < count; ++i) {
    const Glyph glyph{infos[i].codepoint, positions[i].x_advance * scale,
                      positions[i].x_offset * scale, positions[i].y_offset * scale,
                      infos[i].cluster};
    run.width += glyph.advance;
    run.glyphs.push_back(glyph);
  }
}

// Gives each visible character one box, with a surrogate pair counting as one character. At 12
// points a box is 7.2 wide.
void BoxGlyphs(GlyphRun& run, const std::u16string& text) {
  for (std::size_t i = run.start; i < run.end;) {
    const auto at = static_cast<std::uint32_t>(i);
    char32_t c = 0;
    U16_NEXT(text.data(), i, run.end, c);
    if (IsInvisible(c)) continue;
    const Glyph glyph{0, kMissingAdvance * run.drawSize(), 0, 0, at};
    run.width += glyph.advance;
    run.glyphs.push_back(glyph);
  }
  // HarfBuzz returns right-to-left glyphs in visual order already; boxes are made in text order
  // and need turning.
  if (run.rightToLeft) std::reverse(run.glyphs.begin(), run.glyphs.end());
}

}  // namespace

double GlyphRun::drawSize() const {
  return style->superscript || style->subscript ? style->size * kScriptScale : style->size;
}

double GlyphRun::rise() const {
  if (style->superscript) return style->size * kSuperscriptRise;
  if (style->subscript) return style->size * kSubscriptRise;
  return 0;
}

// The base direction comes from the first strong character, or is left to right if there is none.
// Even levels run left to right, odd ones right to left.
std::vector<std::uint8_t> BidiLevels(const std::u16string& text) {
  std::vector<std::uint8_t> levels(text.size(), 0);
  if (text.empty()) return levels;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(
      ubidi_openSized(static_cast<int32_t>(text.size()), 0, &status), &ubidi_close);
  // ICU calls do nothing when the status already holds a failure, so the check below covers the
  // open as well.
  ubidi_setPara(bidi.get(), text.data(), static_cast<int32_t>(text.size()), UBIDI_DEFAULT_LTR,
                nullptr, &status);
  if (U_FAILURE(status)) return levels;  // no reordering rather than no text
  const UBiDiLevel* found = ubidi_getLevels(bidi.get(), &status);
  if (U_SUCCESS(status)) levels.assign(found, found + text.size());
  return levels;
}

std::vector<GlyphRun> ShapeRange(const StyledParagraph& paragraph,
                                 const std::vector<TextStyle>& styles,
                                 const std::vector<std::uint8_t>& levels, std::size_t start,
                                 std::size_t end) {
  const std::u16string& text = paragraph.text;
  std::vector<GlyphRun> runs;
  std::optional<UnitClass> current;
  // Caches the matched face per style, so Match runs once for each style and not for each
  // character.
  std::vector<ShapingFace*> primaries(styles.size(), nullptr);
  for (std::size_t i = start; i < end;) {
    const std::size_t at = i;
    char32_t c = 0;
    U16_NEXT(text.data(), i, end, c);
    const std::uint16_t styleIndex = paragraph.styleOf[at];
    const TextStyle& style = styles[styleIndex];
    ShapingFace*& known = primaries[styleIndex];
    if (known == nullptr) known = &FontFallback::Instance().Match(style.font);
    ShapingFace& primary = *known;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    const bool sameRun = current && current->style == styleIndex && current->level == levels[at];
    // Spaces, digits and punctuation take the script of the run before them, so "a b" stays one
    // run. At the start of a run they have none to take, so "1a" splits.
    if ((script == USCRIPT_COMMON || script == USCRIPT_INHERITED) && sameRun)
      script = current->script;
    ShapingFace* face = nullptr;
    // A space or mark stays in the neighbour's face where possible, to avoid breaking a fallback
    // run. Other characters return to the primary face as soon as it has them.
    if (sameRun && IsNeutral(c) && (current->face == nullptr || current->face->HasCharacter(c)))
      face = current->face;
    else if (primary.HasCharacter(c) || IsInvisible(c))
      face = &primary;
    else
      face = FontFallback::Instance().Cover(style.font, c);
    const UnitClass unit{face, script, styleIndex, levels[at]};
    if (!current || !(*current == unit)) {
      runs.push_back(GlyphRun{face, &style, (levels[at] & 1) != 0, at, i, {}, {}, 0});
      current = unit;
    }
    runs.back().end = i;
  }
  // Shaping waits until the ends of the runs are final, because glyphs depend on their neighbours.
  for (GlyphRun& run : runs) {
    run.text = text.substr(run.start, run.end - run.start);
    if (run.face == nullptr)
      BoxGlyphs(run, text);
    else
      Shape(run, text);
  }
  return runs;
}

}  // namespace verdant::text_layout
