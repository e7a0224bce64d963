#pragma once
// Turning a family name from the user's system into a font resource name:
// a standard short name or the name of a system font.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Style variants, as CoreTool.SysFontStyleKind answers them.
enum class FontStyleVariant : std::int32_t { kPlain = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

/// The resource name for a family and style; kNullAtom when nothing matches.
/// With `standardNames` the standard fonts' family names are tried first.
SXAtom ResourceNameFromFamilyName(SXText family, FontStyleVariant variant, bool standardNames);
/// The same, falling back to the plain variant and then to the Helvetica
/// member of the variant; never kNullAtom.
SXAtom ResourceNameFromFamilyNameOrDefault(SXText family, FontStyleVariant variant,
                                           bool standardNames);

}  // namespace vidadi
