#pragma once
// One font file's face, ready for shaping: HarfBuzz's face and font over the
// file's bytes, at the font's own units.

#include <hb.h>

#include <cstdint>
#include <string>

namespace verdant::text_layout {

/// Where a face lives: a TrueType file and the face's index in it.
struct FontLocation {
  std::string path;
  int index = 0;
  friend auto operator<=>(const FontLocation&, const FontLocation&) = default;
};

class ShapingFace {
 public:
  /// Reads the face; raises kErrGeneral naming the file when it cannot.
  explicit ShapingFace(FontLocation location);
  ~ShapingFace();
  ShapingFace(const ShapingFace&) = delete;
  ShapingFace& operator=(const ShapingFace&) = delete;

  const FontLocation& location() const { return location_; }
  hb_face_t* face() const { return face_; }
  hb_font_t* font() const { return font_; }
  /// Font units per em; HarfBuzz positions come in these units.
  double unitsPerEm() const { return unitsPerEm_; }
  /// Metrics in font units: ascender above and descender below (negative)
  /// the baseline, the gap between lines, capital height.
  double ascender() const { return ascender_; }
  double descender() const { return descender_; }
  double lineGap() const { return lineGap_; }
  double capHeight() const { return capHeight_; }
  /// Underline and strike-through offsets (from the baseline) and thickness.
  double underlineOffset() const { return underlineOffset_; }
  double strikeoutOffset() const { return strikeoutOffset_; }
  double strokeSize() const { return strokeSize_; }
  /// The PostScript name, letters and digits only ("DejaVuSans").
  const std::string& postScriptName() const { return postScriptName_; }

  bool HasCharacter(char32_t character) const;
  /// A glyph's advance in font units.
  double Advance(std::uint32_t glyph) const;

 private:
  FontLocation location_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  double unitsPerEm_ = 1000;
  double ascender_ = 0;
  double descender_ = 0;
  double lineGap_ = 0;
  double capHeight_ = 0;
  double underlineOffset_ = 0;
  double strikeoutOffset_ = 0;
  double strokeSize_ = 0;
  std::string postScriptName_;
};

}  // namespace verdant::text_layout
