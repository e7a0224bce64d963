#pragma once
// Names and usability of the host's system fonts, as the font menus and
// the font resources need them.

#include <cstdint>

#include "verd_font_types.h"
#include "verd_types.h"

namespace vidadi {

/// Where a font is to be used: mode 1 means it must travel in the document.
inline constexpr std::int32_t kSysFontModeEmbedded = 1;

/// True without the system-font table; false for a font the host marks
/// unusable, or unusable in mode 1.
bool IsSysFontUsable(PDSysFont font, std::int32_t mode);
/// The family name in one shared 256-byte buffer (overwritten by the next
/// call), or null without platform data.
const char* GetSysFontMacName(PDSysFont font);
/// Sets the text to the family name.
void GetSysFontFamilyName(PDSysFont font, SXText text);
/// Sets the text to the family name in the localized pattern of its style;
/// leaves it as it was when either is empty.
void GetSysFontDisplayName(PDSysFont font, SXText text);
void GetSysFontName(PDSysFont font, SXText text, bool familyOnly);
/// The style kind (0 plain, 1 bold, 2 italic, 3 bold italic).
std::int32_t SysFontStyleKind(PDSysFont font);

}  // namespace vidadi
