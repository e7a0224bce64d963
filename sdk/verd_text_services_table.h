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

/// An annotation's text being typed on its page, from BeginAnnotEdit until
/// EndAnnotEdit.
struct VerdAnnotEditRec;
using VerdAnnotEdit = VerdAnnotEditRec*;

/// Flags of VerdAnnotEditParams.
enum VerdAnnotEditFlag : std::uint32_t {
  kVerdEditWrap = 0x01,        // lines break at `wrapWidth`; else only at line ends
  kVerdEditSingleLine = 0x02,  // Return ends the edit instead of starting a line
};

/// What an in-place edit shows and starts from. The caller zeroes it, sets
/// `size` and what it knows, and keeps its texts and cabinet: the host copies
/// them in BeginAnnotEdit.
struct VerdAnnotEditParams {
  std::size_t size;        // sizeof(VerdAnnotEditParams)
  std::int32_t rotation;   // degrees the text is turned on the page: 0, 90, 180, 270
  FixedRect rect;          // the annotation's box, page space
  FixedRect margins;       // inward distances from `rect` to the text's area
  SXCabinet spans;         // the text to start from (a span array cabinet); null: none
  std::uint32_t flags;     // VerdAnnotEditFlag bits
  Fixed wrapWidth;         // points, with kVerdEditWrap
  SXText title;            // what assistive technology calls the editor; may be null
  SXText fontName;         // the default family or base font; null: sans-serif
  Fixed fontSize;          // points; 0 is 12
  bool hasColor;           // whether `color` is the text's default colour
  Fixed color[3];          // RGB, each 0 to 1
  std::int32_t alignment;  // a VerdTextAlignment
  Fixed lineSpacing;       // baseline to baseline; 0 is the font's own
};

/// The plug-in's side of an edit; each gets the `client` of BeginAnnotEdit.
/// Host errors raised inside are reported by the host and end nothing.
struct VerdAnnotEditCallbacks {
  std::size_t size;  // sizeof(VerdAnnotEditCallbacks)
  /// A key typed into the editor, as UTF-16 units with kVerdModifier* bits;
  /// true when the plug-in took it (the editor then ignores it). May be null.
  bool (*HandleKey)(void* client, const std::uint16_t* units, std::int32_t count,
                    std::int16_t modifiers);
  /// The edit is over (Escape, a click away, FinishAnnotEdit): the plug-in
  /// reads the text back and calls EndAnnotEdit, here or later. The editor
  /// takes no more input once this is called.
  void (*EndEdit)(void* client);
  /// The text's bounds (GetEditTextBounds) changed while it was typed or
  /// restyled, before the editor is shown anew. May be null.
  void (*TextBoundsChanged)(void* client);
};

struct VerdTextServicesTable {
  VerdTableHeader header;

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
  /// The PostScript name of the installed face that laid-out text of the
  /// family draws the character with: the family's own face, or the face
  /// that stands in for a character it lacks; kNullAtom when no installed
  /// font has the character. Needs no context.
  SXAtom (*FaceForCharacter)(const char* family, std::uint32_t character);

  // One edit at most runs in a document; the editor lies over the page view
  // at the text's area, turned and zoomed with the page, and breaks lines
  // where the text layout above breaks them for the same width.

  /// Starts an edit of the annotation's text in the page view and gives it
  /// the keyboard; an edit already running in the document is finished
  /// first. kErrBadParameter for a record or callbacks of another size, a
  /// stale page view or an annotation not on a page; kErrGeneral without a
  /// window.
  VerdAnnotEdit (*BeginAnnotEdit)(const VerdAnnotEditParams* params, VXPageView pageView,
                                  PDAnnot annot, const VerdAnnotEditCallbacks* callbacks,
                                  void* client);
  /// Removes the editor and forgets the edit without calling EndEdit; null
  /// is ignored.
  void (*EndAnnotEdit)(VerdAnnotEdit edit);
  /// Puts the caret at the text nearest a device point of the page view; a
  /// point outside the text's area puts it at the end.
  void (*PlaceEditCaret)(VerdAnnotEdit edit, double x, double y);
  /// The text as typed, a span array cabinet (the caller's); empty when the
  /// editor holds no character.
  SXCabinet (*GetEditRichText)(VerdAnnotEdit edit);
  /// Whether the text differs from the one the edit started with.
  bool (*IsEditModified)(VerdAnnotEdit edit);
  /// The box of the text as laid out, page space, its top and leading edge
  /// where the text's area starts: as wide as the widest line (with
  /// kVerdEditWrap at most the wrap width) and as high as the lines.
  void (*GetEditTextBounds)(VerdAnnotEdit edit, FixedRect* outRect);
  /// The running edit of a viewer document, or null.
  VerdAnnotEdit (*ActiveEditOfDoc)(VXDoc doc);
  /// Whether the annotation's text is being edited in the page view's document.
  bool (*IsAnnotBeingEdited)(VXPageView pageView, PDAnnot annot);
  /// Ends the running edit of the page view's document as a click away
  /// would (EndEdit is called); nothing when there is none.
  void (*FinishAnnotEdit)(VXPageView pageView);
  /// Runs a kVerdEditCommand* on the edit's text, as its keys would; false
  /// when it cannot run now (nothing to undo). kErrBadParameter for another
  /// command or a stale edit.
  bool (*EditCommand)(VerdAnnotEdit edit, std::int32_t command);

  // The style of what is selected in a running edit, as a span cabinet
  // without "text" (keys as GetEditRichText writes them: "fontFamily",
  // "textSize", "fontWeight", "fontStyle", "textColor", "underline",
  // "strikethrough", "superscript", "subscript", "alignment").

  /// Fills `style` with the style of the first selected character, or, with
  /// nothing selected, the style the text typed next takes. Keys already in
  /// `style` are replaced.
  void (*GetEditStyle)(VerdAnnotEdit edit, SXCabinet style);
  /// Gives the keys present in `style` to every selected character (or to
  /// the text typed next); their other style stays. "alignment" also takes
  /// "cssLeft", "cssCenter", "cssRight", "cssJustify"; other keys are ignored.
  void (*ApplyEditStyle)(VerdAnnotEdit edit, SXCabinet style);
  /// Three words that change when the selection or the text does: the
  /// selection's anchor and caret positions and a count of the text's changes.
  void (*GetEditSelection)(VerdAnnotEdit edit, std::int32_t* anchor, std::int32_t* caret,
                           std::int32_t* changes);
  /// The annotation whose text the edit types.
  PDAnnot (*AnnotOfEdit)(VerdAnnotEdit edit);

  // What a tool's controls change of all the text at once (the typewriter's
  // size and spacing steps), whatever is selected.

  /// Gives the keys present in `style` (as ApplyEditStyle takes them) to
  /// every character and to the text typed next, as one change.
  void (*ApplyEditStyleToAll)(VerdAnnotEdit edit, SXCabinet style);
  /// Lays the lines out `spacing` points apart, baseline to baseline (0:
  /// the fonts' own); the editor grows or shrinks with them.
  void (*SetEditLineSpacing)(VerdAnnotEdit edit, Fixed spacing);
};

/// Commands of EditCommand.
inline constexpr std::int32_t kVerdEditCommandUndo = 0;
inline constexpr std::int32_t kVerdEditCommandRedo = 1;

inline constexpr std::uint32_t kVerdTextServicesVersion = 0x10000;
