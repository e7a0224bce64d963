/*
 * Opens font files through FreeType, measures glyphs in thousandths of an em, and reads whole font
 * files as bytes. All faces come from one shared library handle, and a caller must keep its
 * FontFace for as long as it uses the raw FT_Face.
 */
#include "host/text/fonts/font_face.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// FreeType starts on the first call, and every later call gets the same handle.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library opened = nullptr;
    if (FT_Init_FreeType(&opened) != 0) RaiseError(kErrGeneral, "the font library cannot start");
    return opened;
  }();
  return library;
}

}  // namespace

// Returns an empty FontFace for a file or index that FreeType refuses, for callers that can go on
// without it; OpenFace raises an error instead.
FontFace TryOpenFace(const std::string& file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.c_str(), index, &face) != 0) return nullptr;
  return FontFace(face);
}

FontFace OpenFace(const std::string& file, int index) {
  FontFace face = TryOpenFace(file, index);
  if (!face) RaiseError(kErrBadParameter, "the font file " + file + " cannot be read");
  return face;
}

int GlyphAdvance(FT_Face face, FT_UInt glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
  // A face that gives no em size is taken as 1000 units, which also avoids dividing by zero.
  const long units = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  const long advance = face->glyph->metrics.horiAdvance;
  // Adding half the divisor rounds to nearest: 1366 units of 2048 give 1367024 / 2048 = 667, where
  // plain division would give 666.
  return static_cast<int>((advance * 1000 + units / 2) / units);
}

std::string ReadFontFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) RaiseError(kErrBadParameter, "the font file " + file + " cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) RaiseError(kErrGeneral, "the font file " + file + " cannot be read");
  return bytes.str();
}

}  // namespace verdant
