#pragma once
// The font operations that the served tables point at.

#include <cstdint>

#include "verd_font_types.h"

namespace verdant::fonts {

// PDSysFont: system fonts and standard metrics.
void EnumerateFonts(PDSysFontEnumProc proc, void* clientData);
void GetAttributes(PDSysFont font, PDSysFontAttributes* attributes);
SXAtom NameAtom(PDSysFont font);
PDSysFontPlatformData* AcquirePlatformData(PDSysFont font);
void ReleasePlatformData(PDSysFontPlatformData* data);
std::int32_t StandardGlyphWidth(SXAtom baseFont, SXAtom glyphName);

// CoreTool: names, styles, attributes and code pages.
void SysFontName(PDSysFont font, SXText text);
std::int32_t SysFontStyleKind(PDSysFont font);
void GetSysFontAttributes(PDSysFont font, FontStyleAttributes* attributes);
void GetFontAttributes(PDEFont font, FontStyleAttributes* attributes, std::uint32_t flags);
void CodePageUnicodes(std::int32_t codePage, std::uint16_t unicodes[256]);

// PDFEditWrite and PDFEditRead: page-content fonts.
PDEFont CreateFontFromSysFont(PDSysFont font, std::uint32_t flags);
PDEFont CreateCIDFontFromSysFont(PDSysFont font, PDECMap cmap, SXAtom reserved,
                                 std::uint32_t flags);
void FinishFont(PDEFont font, std::uint32_t flags);
PDEFont FontFromObject(ZilObj fontDict);
std::uint32_t CIDCreateFlags(PDSysFont font, PDECMap cmap);
PDECMap CMapByName(SXAtom name);
void ReleaseCMap(PDECMap cmap);
void SetFontCodeUnicodes(ZilObj fontDict, const std::uint16_t unicodes[256]);
ZilObj FontObject(PDEFont font);
bool FontIsEmbedded(PDEFont font);
void ReleaseFont(PDEFont font);

// PDModel: document fonts.
bool IsFontObject(ZilObj obj);
SXAtom FontSubtype(ZilObj fontDict);

}  // namespace verdant::fonts
