#pragma once
// "VerdTextServices": rich text services. Version 0x10000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_geometry.h"
#include "verd_table.h"
#include "verd_types.h"

// ==== types: text layout ====
/// A text-services context: lays out text for one low-level document and
/// keeps the fonts it embedded there. Ended with CloseContext.
struct VerdTextContextRec;
using VerdTextContext = VerdTextContextRec*;
/// A laid-out rich text, the caller's until ReleaseLayout.
struct VerdTextLayoutRec;
using VerdTextLayout = VerdTextLayoutRec*;

/// Alignment of the lines in their box.
enum VerdTextAlignment : std::int32_t {
  kVerdAlignLeft = 0,
  kVerdAlignCenter = 1,
  kVerdAlignRight = 2,
};

/// Layout flags.
inline constexpr std::uint32_t kVerdLayoutWrap = 1;  // break lines to the box width

/// The style of a plain text, and the defaults of a rich one. Callers zero it
/// and set what they know; the names stay the caller's.
struct VerdTextAttributes {
  /// A family ("Helvetica", "DejaVu Sans", "sans-serif") or a PDF base font
  /// name ("Times-BoldItalic"); null or empty means sans-serif.
  SXText fontName;
  std::uint32_t reserved;  // zero
  Fixed fontSize;          // points; 0 is refused by the callers that lay out
  std::int32_t alignment;  // a VerdTextAlignment; other values act as left
  bool bold;
  bool italic;
  bool underline;
  bool strikethrough;
  bool hasColor;             // when false the content sets no colour of its own
  Fixed color[3];            // RGB, each 0 to 1
  Fixed lineSpacing;         // baseline to baseline; 0 is the font's own
  std::uint8_t padding[72];  // zero
};

/// What GetFontMetrics reports: of the last text laid out or measured.
struct VerdTextMetrics {
  Fixed ascent;      // of the first line, above its baseline
  Fixed height;      // of all lines together
  Fixed width;       // of the widest line
  Fixed lineHeight;  // baseline to baseline
};

/// What GetFamilyFontMetrics reports for a font at a size.
struct VerdFontMetrics {
  Fixed ascent;      // above the baseline
  Fixed descent;     // below the baseline, positive
  Fixed capHeight;   // of capital letters
  Fixed lineHeight;  // baseline to baseline
};

/// One resource that laid-out content refers to.
struct VerdUsedFont {
  SXAtom kind;  // the resource category: "Font"
  SXAtom key;   // the name that the content's "Tf" uses
  ZilObj font;  // the font dictionary, an indirect object of the document
};
// ==== end types: text layout ====

struct VerdTextServicesTable {
  VerdTableHeader header;

  // ==== text layout ====
  // Content answered as host texts is PDF content (the caller's): text objects
  // whose fonts are subsets embedded in the context's document, with maps back
  // to Unicode, so the text shows and extracts anywhere. Characters that no
  // font has show as boxes. Fonts are shared by every text of one document.

  /// A new context for the document (the caller's; CloseContext ends it).
  /// `flags` is 0 and `version` 1. Opening again for the same document gives a
  /// working context that shares the fonts embedded before.
  VerdTextContext (*OpenContext)(ZilDoc doc, std::uint32_t flags, std::uint32_t version);
  /// Ends the context; its layouts must be released first. Null is ignored.
  void (*CloseContext)(VerdTextContext context);
  /// Lays out a rich text (a span array cabinet, the caller's) over the
  /// defaults of `attributes`; the layout is the caller's.
  VerdTextLayout (*CreateLayout)(VerdTextContext context, SXCabinet spans,
                                 const VerdTextAttributes* attributes);
  /// Content that shows a plain text in the box (top-down from its top).
  SXText (*LayoutPlainText)(VerdTextContext context, SXText text,
                            const VerdTextAttributes* attributes, const FixedRect* box,
                            std::uint32_t flags);
  /// Content that shows a rich text (a span array cabinet, the caller's).
  SXText (*LayoutRichText)(VerdTextContext context, SXCabinet spans,
                           const VerdTextAttributes* attributes, const FixedRect* box,
                           std::uint32_t flags);
  /// Content that shows a text with its first baseline starting at `origin`;
  /// line ends start new lines below.
  SXText (*LayoutTextAt)(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                         const FixedPoint* origin, std::uint32_t flags);
  /// Content that shows a layout in the box; `lineSpacing` 0 keeps each
  /// line's own. *overflow (when not null) tells whether lines were left out
  /// because the box is too low.
  SXText (*LayoutToContent)(VerdTextContext context, VerdTextLayout layout, const FixedRect* box,
                            std::uint32_t flags, Fixed lineSpacing, bool* overflow);
  /// The width of the widest line and the height of all lines, unwrapped.
  void (*MeasureText)(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                      Fixed* width, Fixed* height);
  /// The largest size, from the record's size down to `minimumSize` in steps
  /// of a quarter point, at which the text fits the box (wrapped with
  /// kVerdLayoutWrap); the minimum when none fits.
  Fixed (*FitText)(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                   Fixed width, Fixed height, std::uint32_t flags, Fixed minimumSize);
  /// The fonts that content laid out so far refers to, as a host memory array
  /// (the caller frees it with VerdSupport.Free); *count gets its length.
  /// The fonts' embedded data are brought up to date first.
  VerdUsedFont* (*UsedFonts)(VerdTextContext context, std::int32_t* count);
  /// Fills the record (zeroed first) with the metrics of the last text laid
  /// out or measured. `flags` and `reserved` are 0.
  void (*GetFontMetrics)(VerdTextContext context, VerdTextMetrics* metrics, std::uint32_t flags,
                         std::uint32_t reserved);
  /// Ends a layout; null is ignored.
  void (*ReleaseLayout)(VerdTextContext context, VerdTextLayout layout);
  /// The metrics of a family's font at a size; needs no context. A family no
  /// installed font serves answers the default sans-serif font's metrics.
  void (*GetFamilyFontMetrics)(PDDoc doc, const char* family, bool bold, bool italic, Fixed size,
                               VerdFontMetrics* metrics);
  // ==== end text layout ====
};

inline constexpr std::uint32_t kVerdTextServicesVersion = 0x10000;
