/*
 * Finds which installed face fontconfig picks for each of the fourteen standard PDF fonts and
 * measures glyphs in it. A base font name is looked up in a fixed table, whose family, weight and
 * slant go to MatchSysFont; StandardNameOfFace runs the same search backwards over the table.
 * Matches and opened faces are kept in static maps, so repeated measuring does not match or open
 * the font again.
 */
#include "host/text/fonts/standard_font_metrics.h"

#include <array>
#include <map>
#include <string_view>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_face.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant {

namespace {

struct StandardFace {
  std::string_view baseFont;
  std::string_view family;  // as fontconfig's aliases name it
  bool bold;
  bool italic;
};

// The fourteen base font names of the PDF standard.
constexpr std::array<StandardFace, 14> kStandardFaces = {{
    {"Courier", "Courier", false, false},
    {"Courier-Oblique", "Courier", false, true},
    {"Courier-Bold", "Courier", true, false},
    {"Courier-BoldOblique", "Courier", true, true},
    {"Helvetica", "Helvetica", false, false},
    {"Helvetica-Oblique", "Helvetica", false, true},
    {"Helvetica-Bold", "Helvetica", true, false},
    {"Helvetica-BoldOblique", "Helvetica", true, true},
    {"Times-Roman", "Times", false, false},
    {"Times-Italic", "Times", false, true},
    {"Times-Bold", "Times", true, false},
    {"Times-BoldItalic", "Times", true, true},
    {"Symbol", "Symbol", false, false},
    {"ZapfDingbats", "ZapfDingbats", false, false},
}};

const StandardFace* FindStandard(std::string_view baseFont) {
  for (const StandardFace& face : kStandardFaces) {
    if (face.baseFont == baseFont) return &face;
  }
  return nullptr;
}

// Faces are opened once and kept: measuring runs per glyph.
FT_Face OpenedFace(PDSysFont font) {
  static std::map<PDSysFont, FontFace> faces;
  auto found = faces.find(font);
  if (found == faces.end()) {
    found = faces.emplace(font, OpenFace(font->file, font->index)).first;
  }
  return found->second.get();
}

}  // namespace

PDSysFont StandardFontFace(const std::string& baseFont) {
  const StandardFace* standard = FindStandard(baseFont);
  if (standard == nullptr) return nullptr;
  // fontconfig's choice does not change while the host runs.
  static std::map<std::string_view, PDSysFont> matched;
  // The keys view the table's own string literals and not the caller's string, which may be gone
  // by the next call.
  const auto found = matched.find(standard->baseFont);
  if (found != matched.end()) return found->second;
  const PDSysFont font =
      MatchSysFont(std::string(standard->family), standard->bold, standard->italic);
  // A null match is kept as well, so a missing face is not searched for again.
  matched.emplace(standard->baseFont, font);
  return font;
}

std::string StandardNameOfFace(PDSysFont font) {
  for (const StandardFace& face : kStandardFaces) {
    // Records are compared by address, and the first row wins: a face picked for both Courier and
    // Courier-Oblique is reported as Courier.
    if (StandardFontFace(std::string(face.baseFont)) == font) return std::string(face.baseFont);
  }
  return {};
}

int StandardGlyphWidth(const std::string& baseFont, const std::string& glyphName) {
  if (FindStandard(baseFont) == nullptr) {
    RaiseError(kErrBadParameter, baseFont + " is not one of the fourteen standard fonts");
  }
  const PDSysFont font = StandardFontFace(baseFont);
  if (font == nullptr) RaiseError(kErrBadParameter, "no installed face stands in for " + baseFont);
  FT_Face face = OpenedFace(font);
  const FT_UInt glyph = FT_Get_Name_Index(face, glyphName.c_str());
  // FreeType answers 0 both for an unknown name and for .notdef, which is glyph 0 itself, so only
  // .notdef may go on with 0.
  if (glyph == 0 && glyphName != ".notdef") return -1;
  return GlyphAdvance(face, glyph);
}

}  // namespace verdant
