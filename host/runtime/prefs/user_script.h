#pragma once
// The writing system of the user's language (VerdViewUserInterface.
// GetScriptCode): the one of Qt's default locale, which is the system's
// (LANG, LC_ALL) unless the program set another.

#include <cstdint>

namespace verdant::prefs {

std::int16_t GetScriptCode();

}  // namespace verdant::prefs
