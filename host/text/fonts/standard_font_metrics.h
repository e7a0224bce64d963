#pragma once
// Metrics of the fourteen standard fonts, from the installed URW faces that
// fontconfig substitutes for them.

#include <string>

#include "verd_font_types.h"

namespace verdant {

/// The system face standing in for a standard base font name
/// ("Helvetica-BoldOblique"), or null for a name that is not one of the
/// fourteen or when no face is installed.
PDSysFont StandardFontFace(const std::string& baseFont);

/// The standard base font name a system face stands in for, or "".
std::string StandardNameOfFace(PDSysFont font);

/// The advance of a named glyph in 1/1000 em, -1 when the face lacks it.
/// Raises kErrBadParameter for an unknown name or a missing face.
int StandardGlyphWidth(const std::string& baseFont, const std::string& glyphName);

}  // namespace verdant
