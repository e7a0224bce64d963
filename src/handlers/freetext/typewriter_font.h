#pragma once
// The typewriter's default font: one for the writing system of the user's
// language, so that what the user types shows in a text face of its script.

#include <cstdint>

namespace vidadi {

/// The family (or standard font) for a VerdScriptCode: Courier for Latin
/// text, a serif text face of the script for the others the viewer names,
/// a Latin serif for the rest. Families the system lacks are stood in for
/// by the host's font matching.
const char* TypewriterFontForScript(std::int16_t script);

/// The one for the host's writing system now.
const char* TypewriterDefaultFont();

/// The font a typed text is saved in: the default font when it is one of
/// the PDF standard fonts; null otherwise (the text keeps its own, as a
/// family of the system's cannot be named in the comment without it).
const char* TypewriterSavedFont();

}  // namespace vidadi
