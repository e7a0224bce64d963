#pragma once
// Font handles and records shared by the system-font, page-content and
// document tables.

#include <cstdint>

#include "verd_types.h"

VERD_DECLARE_HANDLE(PDSysFont);  // a font installed on the system; the host's for its whole run
VERD_DECLARE_HANDLE(PDEFont);    // a page-content font; released with PDFEditRead.ReleaseFont
VERD_DECLARE_HANDLE(PDECMap);    // a character map; released with PDFEditWrite.ReleaseCMap

/// PDSysFontAttributes.flags: the font cannot be used at all (the font
/// library cannot read it, or it has no outlines).
inline constexpr std::uint32_t kSysFontUnusable = 1;
/// PDSysFontAttributes.flags: its licence forbids embedding, so it cannot be
/// used where the font must travel with the document (mode 1).
inline constexpr std::uint32_t kSysFontNotEmbeddable = 2;

/// PDSysFontAttributes.styleFlags: a bit-mapped or restricted font that the
/// host will only reference by name, never embed.
inline constexpr std::uint8_t kSysFontReferenceOnly = 4;

/// PDSysFontAttributes.fontKind: the outline format of the font file.
enum SysFontKind : std::int32_t {
  kSysFontKindUnknown = 0,
  kSysFontKindType1 = 1,               // PostScript Type 1 (.t1, .pfb, .pfa)
  kSysFontKindTrueType = 6,            // TrueType outlines (.ttf)
  kSysFontKindOpenTypeCFF = 7,         // OpenType with CFF outlines (.otf)
  kSysFontKindTrueTypeCollection = 8,  // one face of a collection (.ttc)
};

/// What the host knows about a system font. Zero it and set `size` before
/// PDSysFont.GetAttributes fills it.
struct PDSysFontAttributes {
  std::uint32_t size;       // sizeof(PDSysFontAttributes)
  std::uint8_t styleFlags;  // kSysFontReferenceOnly
  std::uint8_t reserved[3];
  std::uint32_t flags;    // kSysFontUnusable, kSysFontNotEmbeddable
  std::int32_t fontKind;  // a SysFontKind
  /// The character collection ordering ("Japan1", "CNS1", "GB1", "Korea1")
  /// of a CJK font, kNullAtom for a simple font.
  SXAtom collection;
  SXAtom postScriptName;
  std::int32_t weight;  // 100 to 900
};

/// A system font's platform names: what the font menus of this desktop show.
struct PDSysFontPlatformData {
  std::uint32_t size;      // sizeof(PDSysFontPlatformData)
  std::uint32_t familyId;  // non-zero, the same for every face of a family
  const char* familyName;  // UTF-8, the platform data's own
  const char* styleName;   // UTF-8 ("Regular", "Bold Oblique")
};

/// Style attributes of a font, as CSS speaks of them. Zero it and set `size`
/// before CoreTool.GetSysFontAttributes or CoreTool.GetFontAttributes.
struct FontStyleAttributes {
  std::uint32_t size;   // sizeof(FontStyleAttributes), 32
  std::int32_t weight;  // 100 to 900; 0 unknown
  std::int32_t italic;  // 1 italic or oblique, else 0
  std::int32_t
      script;      // 0 Roman, 1 Japanese, 2 traditional Chinese, 3 Korean, 25 simplified Chinese
  SXAtom stretch;  // "Normal", "Condensed", ...; kNullAtom unknown
  SXAtom family;   // kNullAtom unknown
  std::uint32_t fixedPitch;  // 1 when every glyph has one width
  std::uint32_t reserved;
};
static_assert(sizeof(FontStyleAttributes) == 32);

/// Calls a procedure for each system font; answers false to stop the walk.
using PDSysFontEnumProc = bool (*)(PDSysFont font, void* clientData);
