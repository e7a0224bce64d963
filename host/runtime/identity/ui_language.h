#pragma once
// The language of the user interface as a three-letter code ("ENU", "JPN",
// "CHT", "CHS", "KOR", ...), taken from the locale.

#include <cstddef>
#include <string>
#include <string_view>

#include "verd_view_table.h"

namespace verdant {

/// The code for a POSIX locale name ("ja_JP.UTF-8", "zh_TW", "C"); a
/// language without a code of its own is shown in English, "ENU".
std::string LanguageCodeForLocale(std::string_view locale);

/// The code for the locale of messages: LC_ALL, else LC_MESSAGES, else LANG.
std::string UserInterfaceLanguageCode();

/// Writes the code and its terminator into the caller's buffer. Raises
/// kErrBadParameter for a null buffer or one of fewer than four bytes.
void GetLanguageCode(char* outCode, std::size_t capacity);
/// The language tag for a POSIX locale name: "ja_JP.UTF-8" is "ja-JP",
/// "sr_RS@latin" "sr-RS"; empty for "C", "POSIX" or what is no locale name.
std::string LanguageTagForLocale(std::string_view locale);
/// VerdView.GetLanguageInfo (see verd_view_table.h).
bool GetLanguageInfo(VerdLanguageInfo* info);

}  // namespace verdant
