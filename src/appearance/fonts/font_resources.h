#pragma once
// Font dictionaries behind resource names, normally in the default
// resources ("DR") of a document's interactive form.

#include "verd_font_types.h"
#include "verd_types.h"

namespace vidadi {

/// The form's "DR" dictionary, made with the form and its "Fields" when absent.
ZilObj GetFormDefaultResources(ZilDoc doc);
/// The "Font" entry of that name; the null object when there is none.
ZilObj GetFontFromResources(ZilObj resources, SXAtom name);
/// The entry when it is a dictionary, else CreateFontResource.
ZilObj GetFontResource(ZilObj resources, SXAtom name);
/// A new font dictionary stored under the name: a standard font for a
/// standard short name, otherwise the system font of that name (optionally
/// "WinCPnnnn+Name" for a code page). The null object when it cannot be
/// made; the errors telling that a language's fonts are missing
/// (kErrJapaneseFontsMissing ...) reach the caller.
ZilObj CreateFontResource(ZilObj resources, SXAtom name);
/// A font dictionary of the system font in the document, or the null object.
ZilObj CreateFontFromSysFont(PDSysFont font, ZilDoc doc);
/// The predefined Unicode CMap of a collection ordering (the caller's, for
/// PDFEditWrite.ReleaseCMap).
PDECMap CMapForCollection(SXAtom ordering);
/// The DescendantFonts array of a standard CJK base font.
ZilObj BuildCIDDescendantFont(ZilObj resources, SXAtom baseFont);

/// The errors of a collection whose fonts cannot be had.
inline constexpr std::int32_t kErrSimplifiedChineseFontsMissing = 0x40030050;
inline constexpr std::int32_t kErrTraditionalChineseFontsMissing = 0x40030051;
inline constexpr std::int32_t kErrKoreanFontsMissing = 0x40030052;
inline constexpr std::int32_t kErrJapaneseFontsMissing = 0x40030053;

}  // namespace vidadi
