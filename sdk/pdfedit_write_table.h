#pragma once
// "PDFEditWrite": writing page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "pdfedit_read_table.h"
#include "verd_font_types.h"
#include "verd_table.h"

/// Segments of PDFEditWrite.AddPathSegment.
enum PDEPathSegment : std::int32_t {
  kPDEMoveTo = 0,     // (x1, y1)
  kPDELineTo = 1,     // (x1, y1)
  kPDECurveTo = 2,    // (x1, y1) (x2, y2) (x3, y3)
  kPDERect = 5,       // corner (x1, y1), width x2, height y2
  kPDEClosePath = 6,  // no operands
};
/// Paint bits of PDFEditWrite.SetPathPaint.
enum PDEPathPaint : std::uint32_t {
  kPDEStroke = 1,
  kPDEFill = 2,
  kPDEEvenOddFill = 4,
};
/// What PDFEditWrite.SetGState gives an element.
struct PDEGraphicState {
  std::uint32_t set;  // PDEStateSet bits: which of the fields apply
  PDEColorSpace fillSpace;
  Fixed fillColor[4];  // components of fillSpace
  PDEColorSpace strokeSpace;
  Fixed strokeColor[4];
  Fixed lineWidth;
};
enum PDEStateSet : std::uint32_t {
  kPDEFillSpace = 1,
  kPDEFillColor = 2,
  kPDEStrokeSpace = 4,
  kPDEStrokeColor = 8,
  kPDELineWidth = 16,
};
/// Flags of PDFEditWrite.ContentToStreams.
enum PDEContentFlag : std::uint32_t {
  kPDEContentCompress = 2,  // Flate-encode the new stream
};

struct PDFEditWriteTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  /// A new path element without segments, the caller's until inserted.
  PDEElement (*NewPath)();
  /// Adds a segment (PDEPathSegment; unused operands are 0).
  void (*AddPathSegment)(PDEElement path, std::int32_t kind, Fixed x1, Fixed y1, Fixed x2, Fixed y2,
                         Fixed x3, Fixed y3);
  /// How the path is painted (PDEPathPaint bits; 0 paints nothing).
  void (*SetPathPaint)(PDEElement path, std::uint32_t paint);
  /// Gives the element the state's fields that `set` names; `size` is
  /// sizeof(PDEGraphicState). The colour spaces stay the caller's.
  void (*SetGState)(PDEElement element, const PDEGraphicState* state, std::size_t size);
  /// A device colour space by its name ("DeviceGray", "DeviceRGB",
  /// "DeviceCMYK"), released by the caller; kErrBadParameter for others.
  PDEColorSpace (*ColorSpaceByName)(SXAtom name);
  /// Inserts a new element after the one at `after` (-1: before the first);
  /// the content owns it from then on.
  void (*InsertElement)(PDEContent content, std::int32_t after, PDEElement element);
  /// Removes the element at an index, keeping the state operators before
  /// it for the elements that follow; kErrBadIndex outside the list.
  void (*RemoveElement)(PDEContent content, std::int32_t index);
  /// Writes the content as one new stream of the target document and a
  /// copy there of the resources it names (PDEContentFlag bits).
  void (*ContentToStreams)(PDEContent content, std::uint32_t flags, ZilDoc target,
                           ZilObj* outContents, ZilObj* outResources);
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
};

/// Create flags of PDFEditWrite.CreateFontFromSysFont.
inline constexpr std::uint32_t kCreateFontWidths = 0x01;   // write /FirstChar, /LastChar, /Widths
inline constexpr std::uint32_t kCreateFontBuiltIn = 0x04;  // codes as the font's own encoding
inline constexpr std::uint32_t kCreateFontWinAnsi = 0x80;  // codes as WinAnsiEncoding
inline constexpr std::uint32_t kCreateFontEmbed = 0x100;   // embed the font file
/// The fonts of a character collection cannot be had (error system 3, code 85).
inline constexpr std::int32_t kErrCMapMissing = 0x00030055;

inline constexpr std::uint32_t kPDFEditWriteVersion = 0x40000;
