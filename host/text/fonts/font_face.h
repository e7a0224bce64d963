#pragma once
// FreeType faces of font files, each wrapped once.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace verdant {

struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
/// An open face; the FreeType library stays open for the whole run.
using FontFace = std::unique_ptr<FT_FaceRec_, FaceCloser>;

/// The face of a file, or null when FreeType cannot read it.
FontFace TryOpenFace(const std::string& file, int index);
/// The same, raising kErrBadParameter (naming the file) when it cannot.
FontFace OpenFace(const std::string& file, int index);

/// The advance of a glyph in 1/1000 em.
int GlyphAdvance(FT_Face face, FT_UInt glyph);

/// The whole file as bytes; raises naming the file when it cannot be read.
std::string ReadFontFile(const std::string& file);

}  // namespace verdant
