#pragma once
// The typewriter's default font: one for the writing system of the user's
// language, so that what the user types shows in a text face of its script.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// The family (or standard font) for a VerdScriptCode: Courier for Latin
/// text, a serif text face of the script for the others the viewer names,
/// a Latin serif for the rest. Families the system lacks are stood in for
/// by the host's font matching.
const char* TypewriterFontForScript(std::int16_t script);

/// The one for the host's writing system now.
const char* TypewriterDefaultFont();

/// The font a typed text is saved in ("textFont"): the standard font of the
/// writing system (Courier, a standard CJK font, a Latin serif) or, for a
/// script that none shows, the installed face that draws its letters;
/// kNullAtom when no installed font has them (the text keeps its own).
SXAtom TypewriterSavedFont();

}  // namespace vidadi
