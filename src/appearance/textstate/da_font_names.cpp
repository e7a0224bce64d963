/*
 * Translates font names in both directions through one table of name pairs. The two public
 * functions call the same search and differ in which column they match and which they return.
 */
#include "da_font_names.h"

#include <array>
#include <string_view>

#include "host_tables.h"

namespace vidadi {
namespace {

struct FontNames {
  const char* resource;
  const char* base;
};

constexpr std::array<FontNames, 14> kStandardFonts{{
    {"Cour", "Courier"},
    {"CoOb", "Courier-Oblique"},
    {"CoBo", "Courier-Bold"},
    {"CoBO", "Courier-BoldOblique"},
    {"Helv", "Helvetica"},
    {"HeOb", "Helvetica-Oblique"},
    {"HeBo", "Helvetica-Bold"},
    {"HeBO", "Helvetica-BoldOblique"},
    {"TiRo", "Times-Roman"},
    {"TiIt", "Times-Italic"},
    {"TiBo", "Times-Bold"},
    {"TiBI", "Times-BoldItalic"},
    {"Symb", "Symbol"},
    {"ZaDb", "ZapfDingbats"},
}};

// `from` and `to` are pointers to members that choose the columns, so one loop serves both
// directions.
template <typename From, typename To>
SXAtom Map(SXAtom atom, From from, To to) {
  if (atom == kNullAtom) return atom;
  const std::string_view text = gHost.core->AtomText(atom);
  // The comparison must stay case-sensitive: "HeBo" and "HeBO" are different fonts.
  for (const FontNames& row : kStandardFonts) {
    if (text == row.*from) return gHost.core->InternAtom(row.*to);
  }
  return atom;
}

}  // namespace

SXAtom BaseFontOfDAResource(SXAtom resourceName) {
  return Map(resourceName, &FontNames::resource, &FontNames::base);
}

SXAtom DAResourceOfBaseFont(SXAtom baseFont) {
  return Map(baseFont, &FontNames::base, &FontNames::resource);
}

}  // namespace vidadi
