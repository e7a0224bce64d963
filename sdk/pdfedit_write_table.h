#pragma once
// "PDFEditWrite": writing page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_font_types.h"
#include "verd_table.h"

struct PDFEditWriteTable {
  VerdTableHeader header;

  // Operations are added as features call on them.
  // ==== font resources ====
  // A page-content font is built in a scratch document of its own; its
  // dictionary (FontObject) is copied into a real document with
  // Zil.CopyObject. Created fonts are the caller's (PDFEditRead.ReleaseFont).
  /// A simple font (Type1 or TrueType) of a system font, with the
  /// kCreateFont flags. A font kCreateFontEmbed cannot embed raises
  /// kErrBadParameter.
  PDEFont (*CreateFontFromSysFont)(PDSysFont font, std::uint32_t flags);
  /// A Type0 font whose descendant is the system font with its file
  /// embedded. Its codes are UTF-16 code units, mapped to glyphs by an
  /// embedded CMap; `cmap` (may be null) only names the Unicode CMap the
  /// caller asked for. `reserved` is kNullAtom.
  PDEFont (*CreateCIDFontFromSysFont)(PDSysFont font, PDECMap cmap, SXAtom reserved,
                                      std::uint32_t flags);
  /// Writes what creation left for later: the font file stream when the font
  /// embeds, and the ToUnicode map. `flags` is 0. Finishing twice does nothing.
  void (*FinishFont)(PDEFont font, std::uint32_t flags);
  /// A page-content font over an existing font dictionary, which stays its
  /// document's. Not a font dictionary: kErrBadParameter.
  PDEFont (*FontFromObject)(ZilObj fontDict);
  /// The create flags that suit a CID font of this system font (always
  /// kCreateFontEmbed for fonts that may be embedded). A font whose
  /// collection lacks a CMap raises kErrCMapMissing.
  std::uint32_t (*CIDCreateFlags)(PDSysFont font, PDECMap cmap);
  /// A predefined CMap by name ("UniJIS-UCS2-H"), the caller's
  /// (ReleaseCMap). A name the host does not know raises kErrCMapMissing.
  PDECMap (*CMapByName)(SXAtom name);
  void (*ReleaseCMap)(PDECMap cmap);
  /// Rewrites a simple font's /FirstChar, /LastChar and /Widths for codes
  /// that stand for the given Unicode values (0: no character), measured in
  /// the system font it was made from; a font not made from a system font
  /// raises kErrBadParameter.
  void (*SetFontCodeUnicodes)(ZilObj fontDict, const std::uint16_t unicodes[256]);
  // ==== end font resources ====
};

// ==== types: font resources ====
/// Create flags of PDFEditWrite.CreateFontFromSysFont.
inline constexpr std::uint32_t kCreateFontWidths = 0x01;   // write /FirstChar, /LastChar, /Widths
inline constexpr std::uint32_t kCreateFontBuiltIn = 0x04;  // codes as the font's own encoding
inline constexpr std::uint32_t kCreateFontWinAnsi = 0x80;  // codes as WinAnsiEncoding
inline constexpr std::uint32_t kCreateFontEmbed = 0x100;   // embed the font file
/// The fonts of a character collection cannot be had (error system 3, code 85).
inline constexpr std::int32_t kErrCMapMissing = 0x00030055;
// ==== end types: font resources ====

inline constexpr std::uint32_t kPDFEditWriteVersion = 0x40000;
