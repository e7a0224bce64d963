#pragma once
// A face embedded in one document as a Type0 font with Identity-H codes
// (glyph numbers), its widths, a subset of its outlines and a map back to
// Unicode. Glyph numbers are kept in the subset, so content written before
// stays right when later text adds glyphs and the subset is written again.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <map>
#include <string>

#include "host/document/objects/low_level_document.h"
#include "host/text/layout/fallback/shaping_face.h"

namespace verdant::text_layout {

class EmbeddedFont {
 public:
  /// Makes the font's objects in the document, to be filled by Update.
  EmbeddedFont(LowLevelDocument& doc, ShapingFace& face, std::string key);

  /// The resource name that content uses for the font.
  const std::string& key() const { return key_; }
  const QPDFObjectHandle& font() const { return type0_; }
  ShapingFace& face() const { return face_; }

  /// Records a glyph shown with the characters it stands for (empty for
  /// a glyph that continues a cluster).
  void Use(std::uint32_t glyph, std::u16string_view text);

  /// Rewrites the subset, widths and Unicode map when glyphs were added;
  /// raises kErrGeneral naming the font file when the subset fails.
  void Update();

 private:
  std::string SubsetData() const;
  QPDFObjectHandle Widths() const;
  std::string UnicodeMap() const;
  std::string BaseFontName() const;

  LowLevelDocument& doc_;
  ShapingFace& face_;
  std::string key_;
  QPDFObjectHandle type0_;
  QPDFObjectHandle cidFont_;
  QPDFObjectHandle descriptor_;
  QPDFObjectHandle file_;
  QPDFObjectHandle toUnicode_;
  std::map<std::uint32_t, std::u16string> glyphs_;
  bool changed_ = true;
};

}  // namespace verdant::text_layout
