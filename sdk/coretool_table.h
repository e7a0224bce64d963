#pragma once
// "CoreTool": tool services and further table lookups. Version 0x80080001.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_font_types.h"
#include "verd_geometry.h"
#include "verd_panel_record.h"
#include "verd_progress.h"
#include "verd_table.h"
#include "verd_text_ranges.h"
#include "verd_types.h"

/// CoreTool.SaveZilDocToFile's save-parameter record.
struct ZilSaveParams {
  std::uint32_t size;  // sizeof(ZilSaveParams)
  /// The file's first line in place of the PDF version header ("%FDF-1.2",
  /// "%QRV-1.0"): eight to 32 printable characters starting with '%'.
  const char* header;
  std::uint8_t reserved[20];  // zero
};
/// The save flags the callers ask for: a full save of every object.
inline constexpr std::uint32_t kZilSaveFull = 11;

/// A colour of a redaction's fill: a space (0 gray, 1 RGB, 2 CMYK) and its
/// components, 0 to 1.
struct RedactionColor {
  std::int32_t space;
  Fixed components[4];
};

/// One area to redact and how to cover it.
struct RedactionArea {
  std::uint32_t size;  // sizeof(RedactionArea)
  /// Corners in the page's user space, in the order upper left, upper right,
  /// lower left, lower right (any order of a convex quadrilateral is read).
  FixedQuad quad;
  std::int32_t pageIndex;
  RedactionColor fillColor;
  /// 0 paints no fill; otherwise the fill is painted opaque.
  double opacity;
  /// Text written over the fill, centred and fitted into the area; null or
  /// empty for none. Stays the caller's.
  SXText overlayText;
  /// A form XObject of the document drawn over the area instead of fill and
  /// text, placed by `placement`; the null object for none.
  ZilObj overlayStream;
  FixedMatrix placement;
  std::int16_t reserved;  // -1
};

/// Where a long redaction reports progress and asks whether to stop. Every
/// procedure may be null.
struct RedactionProgress {
  std::uint32_t size;  // sizeof(RedactionProgress)
  const VerdProgressMonitor* monitor;
  void* monitorData;
  VerdCancelProc cancel;
  void* cancelData;
  VerdReportProc report;
  void* reportData;
};

struct RedactionApplyRequest {
  std::uint32_t size;  // sizeof(RedactionApplyRequest)
  const RedactionArea* areas;
  std::int32_t areaCount;
  const RedactionProgress* progress;  // may be null
  SXText progressText;                // shown by the monitor; may be null
};

/// CoreTool.SetDocStateBits: redactions were applied to the document. A
/// member of a package that carries it goes back into the package however
/// the procedure of UpdatePackageMembers ends, so that what was taken out
/// is never lost to a later failure or answer.
inline constexpr std::uint32_t kDocStateRedacted = 0x400000;

struct CoreToolTable {
  VerdTableHeader header;

  /// The same as Core.ImportTable.
  const VerdTableHeader* (*ImportTable)(SXAtom name, std::uint32_t version);

  // Host script codes: -10 PDFDocEncoding; 0 UTF-8 (the current script of
  // this host); other codes name fixed legacy encodings (kErrBadParameter for
  // a code the host does not know). Unicode is UTF-16BE bytes without mark.
  // Each conversion answers the full byte count of its output and writes at
  // most `capacity` bytes (whole characters) into `out`, which may be null
  // to measure. Nothing is 0-terminated.

  /// Bytes in a script to UTF-16BE; malformed bytes become U+FFFD.
  std::size_t (*ScriptToUnicode)(const char* bytes, std::size_t byteCount, std::int32_t script,
                                 char* out, std::size_t capacity);
  /// UTF-8 text in composed Unicode form (NFC), as UTF-8; measured and
  /// copied as the conversions here are. kErrBadParameter for bytes that
  /// are not UTF-8.
  std::size_t (*ComposeUTF8)(const char* bytes, std::size_t byteCount, char* out,
                             std::size_t capacity);
  /// UTF-16BE to bytes in a script; characters without an equivalent become
  /// '?' and set *lost (when lost is not null; it is cleared first).
  std::size_t (*UnicodeToScript)(const char* unicode, std::size_t byteCount, std::int32_t script,
                                 char* out, std::size_t capacity, bool* lost);
  /// The script that holds the UTF-16BE text: -10 when PDFDocEncoding has
  /// every character, else 0.
  std::int32_t (*ScriptOfUnicode)(const char* unicode, std::size_t byteCount);

  /// Fills the record with the current local date and time, its offset from
  /// UTC, millisecond 0 and day of week 0 for Sunday.
  void (*CurrentDate)(DateTimeRec* date);

  /// A new indirect stream object of the document whose data are the open
  /// file's bytes from its position to its end (the file is read at once;
  /// the caller may close it), encoded for the named filters, which /Filter
  /// keeps in decoding order. The encoders are those of ASCII85Decode,
  /// ASCIIHexDecode and FlateDecode; another filter, or a negative count,
  /// raises kErrBadParameter. The object is the document's.
  ZilObj (*NewStreamFromFile)(ZilDoc doc, SXFile file, const SXAtom* filters,
                              std::int32_t filterCount);
  /// Finishes a stream object for readers of its dictionary: /Length becomes
  /// the stored byte count and /DL the decoded one (left out when the general
  /// filters cannot undo the data). Answers the stream; another object raises
  /// kErrBadParameter.
  ZilObj (*CompleteStream)(ZilObj stream);

  // An annotation's text as the plug-in handles it: an array cabinet (keys
  // "0", "1", ...) of span cabinets, each with a "text" entry (a host text)
  // and style entries ("fontFamily", "textSize", "fontWeight", "fontStyle",
  // "fontStretch", "textColor", "underline", "strikethrough", "superscript",
  // "subscript", "alignment"; "endParagraph" marks a span ending in a line
  // end). A set writes the spans' texts as "Contents" and their markup as
  // "RC", and tells notifications 40 and 41 for "Contents".
  /// A new cabinet (the caller's), or null when the annotation has no text.
  /// "RC" gives the styles while its text agrees with "Contents"; damaged or
  /// stale markup reads as "Contents" in one plain span.
  SXCabinet (*GetRichContents)(PDAnnot annot);
  /// Null or an empty cabinet removes the text; the cabinet stays the caller's.
  void (*SetRichContents)(PDAnnot annot, SXCabinet spans);

  /// Writes the low-level document into the open file (writable; written
  /// from position 0 and cut to what is written) under the record's header
  /// line. Every save is a full one: `flags` is kZilSaveFull. The document
  /// and the file stay the caller's.
  void (*SaveZilDocToFile)(ZilDoc doc, SXFile file, std::uint32_t flags,
                           const ZilSaveParams* params);

  /// Sets the text to the font's family name.
  void (*SysFontName)(PDSysFont font, SXText text);
  /// 0 plain, 1 bold, 2 italic, 3 bold italic.
  std::int32_t (*SysFontStyleKind)(PDSysFont font);
  /// Fills a zeroed record whose size word is 32 (other sizes raise
  /// kErrBadParameter).
  void (*GetSysFontAttributes)(PDSysFont font, FontStyleAttributes* attributes);
  /// The same for a page-content font, read from its dictionary. With
  /// kFontAttributesGuessFamily a descriptor without FontFamily gives the
  /// family named by BaseFont (subset prefix and style suffix taken off).
  void (*GetFontAttributes)(PDEFont font, FontStyleAttributes* attributes, std::uint32_t flags);

  /// The Unicode value of every byte 0-255 of a Windows code page (1250,
  /// 1251, 1252, 1253 ...), 0 where the code page defines none. An unknown
  /// code page raises kErrBadParameter.
  void (*CodePageUnicodes)(std::int32_t codePage, std::uint16_t unicodes[256]);
  // Rich text is a span array cabinet as for GetRichContents; a style is one
  // span cabinet without "text". Markup is the XHTML of an annotation's "RC".
  /// A new style cabinet (the caller's) of CSS declarations ("font: bold 12pt
  /// Helvetica; color:#FF0000"); declarations it cannot read are left out.
  SXCabinet (*StyleFromCSS)(const char16_t* css, std::size_t count);
  /// Replaces the cabinet's spans by the text's: markup (a well-formed <body>
  /// document) gives its spans, anything else is plain text in one span. Spans
  /// take the style's entries that they do not set; `style` may be null. Both
  /// cabinets stay the caller's.
  void (*RichTextFromText)(SXText text, SXCabinet spans, SXCabinet style);
  /// The spans' characters, line ends as they are (a new text, the caller's).
  SXText (*PlainTextOfRichText)(SXCabinet spans);
  /// Markup of the spans (a new text, the caller's). With `flags` 1 the
  /// style's entries are written for spans that do not set them; `style` may
  /// be null. Read back with RichTextFromText the characters are unchanged,
  /// line ends included.
  SXText (*RichTextToMarkup)(SXCabinet spans, SXCabinet style, std::uint32_t flags);
  // Names as the installed base fonts give them, then the "uniXXXX" and
  // "uXXXX" to "uXXXXXX" naming rules; where fonts differ a fixed order wins.
  /// The character a glyph name stands for ("A.sc" reads as "A"); 0 when no
  /// font or rule knows the name. A null name raises kErrBadParameter.
  std::uint32_t (*UnicodeOfGlyphName)(const char* name);
  /// The glyph name of a character, written into the caller's buffer with a
  /// terminating zero (cut to `size`; size 0 writes nothing); answers the full
  /// length, 0 for 0, surrogates and values beyond the Unicode range.
  std::size_t (*GlyphNameOfUnicode)(std::uint32_t character, char* buffer, std::size_t size);

  // Replies name the comment they answer with /IRT and the reply kind /RT
  // /R (an /IRT without /RT is a reply too). Main thread.
  /// Makes `reply` a reply to `parent`, both annotations of the page's
  /// document (told as notifications 40 and 41 of /IRT). kErrBadParameter
  /// for annotations of another document, a reply to itself, or a parent
  /// that is in the reply's own thread below it.
  void (*AttachAnnotToAnnot)(PDPage page, PDAnnot parent, PDAnnot reply);
  /// The comment the annotation replies to, or null when it is no reply
  /// (or its /IRT names no annotation).
  PDAnnot (*GetReplyParent)(PDAnnot annot);
  /// How deep the annotation stands in its thread: 0 for a comment that is
  /// no reply, 1 for a reply to it, and so on. kErrGeneral for a thread
  /// whose replies run in a circle.
  std::int32_t (*GetThreadPosition)(PDAnnot annot);
  /// The comment at the top of the annotation's thread (itself when it is
  /// no reply); kErrGeneral as GetThreadPosition.
  PDAnnot (*GetThreadRoot)(PDAnnot annot);

  /// The version the document is written with: its file's header version,
  /// raised by SetPDFMinorVersion. Main thread.
  void (*GetPDFVersion)(ZilDoc doc, std::int32_t* major, std::int32_t* minor);
  /// Writes the document with at least this minor number of its major
  /// version from its next save on; never lowers it. A minor number outside
  /// 0..9 raises kErrBadParameter. Main thread.
  void (*SetPDFMinorVersion)(ZilDoc doc, std::int32_t minor);

  /// Removes what the request's areas cover on their pages and paints their
  /// overlays: the glyphs under an area with the replacement texts of their
  /// marked content (the glyphs around keep their places), the samples of
  /// images, soft masks and stencil masks under it, the paths that reach
  /// into it, the annotations and form fields it touches, inside forms too;
  /// pages that share a changed form or image keep the old one. Every page
  /// is worked out before any changes; a page whose content cannot be
  /// cleaned (an image filter that cannot be written again, a mesh shading
  /// under an area, damaged content) is left as it was, and after the other
  /// pages are changed a host error names it. Answers false, changing
  /// nothing, when the progress record's cancel procedure asked to stop;
  /// true when every page was changed. An area of a page the document lacks
  /// raises kErrBadParameter before anything changes.
  bool (*ApplyRedaction)(PDDoc doc, const RedactionApplyRequest* request);
  /// True when the document holds something that applying redactions will
  /// spoil, with a description in a new text (the caller's) in *about; false
  /// and null otherwise. Nothing changes.
  bool (*PrepareDocForRedaction)(PDDoc doc, SXText* about);
  /// Sets state bits of the document (kDocStateRedacted); they last while it
  /// is open. Other bits raise kErrBadParameter.
  void (*SetDocStateBits)(PDDoc doc, std::uint32_t bits);
  // Comments the user grouped move and select together. A group is stored
  // as the PDF standard has it: every member but the first names the first
  // with /IRT and has /RT /Group. The page is the one whose list holds the
  // annotations; members come first the head, then in the page's order.
  /// The first member of the annotation's group; null (no valid handle)
  /// when the annotation is in no group.
  PDAnnot (*FirstGroupMember)(PDPage page, PDAnnot annot);
  /// The member after `member` in its group; null after the last.
  PDAnnot (*NextGroupMember)(PDPage page, PDAnnot member);
  /// Whether the annotation is in a group (as its head or a member).
  bool (*IsGroupedAnnot)(PDPage page, PDAnnot annot);
  /// Puts `member` into the group whose first member is `head` (making one
  /// when the head is in none), taking it out of any other group first. A
  /// member that heads a group of its own brings its members along.
  /// kErrBadParameter for a head that is itself another's member, the same
  /// annotation twice, or annotations of another page.
  void (*AddToGroup)(PDPage page, PDAnnot head, PDAnnot member);
  /// Takes the annotation out of its group. A head's group goes apart:
  /// its members are members of nothing afterwards.
  void (*UngroupAnnot)(PDPage page, PDAnnot annot);
  /// Whether the `count` annotations are exactly one group, every member
  /// once, in any order; the head is written to `outHead` (null otherwise).
  /// In a document that a window shows, AddToGroup and UngroupAnnot record
  /// each change on the document's undo list.
  bool (*GroupHeadOfVidadi)(PDPage page, PDAnnot* outHead, const PDAnnot* annots,
                            std::int32_t count);
  /// Adds a type of searchable item (comments: "Markup") that the viewer's
  /// Find looks through besides nothing else; the record stays the caller's
  /// for the life of the process. A name registered again replaces the
  /// record. kErrBadParameter for a null record or a wrong size.
  void (*RegisterSearchObjectType)(const VerdSearchObjectType* type);
  /// The topmost image or form drawn at a point of the page (page space):
  /// its stream, with the box it covers on the page in *outBox. The null
  /// object when the topmost thing painted there is text or a path, or
  /// nothing is; *outBox is then left as it was. `flags` must be 0.
  ZilObj (*PageObjectAtPoint)(PDPage page, double x, double y, std::uint32_t flags,
                              FixedRect* outBox);
  /// The structure element whose marked content on the page covers a page
  /// point (bounds included): of several, the one painting the smallest
  /// area. The null object when the document is not tagged or no tagged
  /// content covers the point. Content that cannot be parsed raises
  /// kErrBadPageContent naming the page.
  ZilObj (*StructElemAtPoint)(PDPage page, const FixedPoint* point);
  /// Whether the document is a package of documents: its catalogue has a
  /// /Collection.
  bool (*IsPackageDoc)(PDDoc doc);
  /// For each PDF document the package carries as an embedded file (its
  /// "EmbeddedFiles" names, in order): opens a copy of it as a document
  /// that no window shows and no one is told of, calls proc(member,
  /// clientData) and, when that answers true or the member then carries
  /// kDocStateRedacted, writes the member as it is then back into the
  /// package's embedded file (which changes the package, and for a redacted
  /// member asks for its full save: kPDDocRequiresFullSave); the member is
  /// closed after. Embedded files that are no PDF
  /// or cannot be opened are skipped. A host error in `proc` or in writing
  /// back ends the walk (the member, when redacted, written back first, then
  /// closed) and travels on; members written back before it stay so. Answers the number of members
  /// written back.
  std::int32_t (*UpdatePackageMembers)(PDDoc package, bool (*proc)(PDDoc member, void* clientData),
                                       void* clientData);
  /// The list chained after this one, or null. kErrBadParameter for a
  /// stale list.
  PDTextRangeList (*NextRangeList)(PDTextRangeList list);
  /// Whether a quadrilateral of the range's page (page space, corners in
  /// any order of a convex one) overlaps the area of any of the range's
  /// lines; touching edges do not count. kErrBadParameter for a stale range
  /// or no quad.
  bool (*RangeIntersectsQuad)(PDTextRange range, const FixedQuad* quad);
  /// The range's lines as quads in page space (upper left, upper right,
  /// lower left, lower right as the text reads), one per line in reading
  /// order. Answers their number and writes at most `capacity` (`outQuads`
  /// may be null to count).
  std::int32_t (*RangeQuads)(PDTextRange range, FixedQuad* outQuads, std::int32_t capacity);
  /// Destroys a list and the lists chained after it; null is ignored.
  /// kErrBadParameter for a stale list or one chained after another.
  void (*DestroyRangeList)(PDTextRangeList list);
  /// The text of the list's ranges and of the lists chained after it on a
  /// page (-1: on every page), in the lists' order, as the viewer copies
  /// selected text: words and lines apart as on the page, a line break
  /// between ranges of different lines or pages. UTF-8 as
  /// VerdView.TextSelectionText: cut to `capacity` with its terminator
  /// (`outText` may be null to measure); answers the full length in bytes.
  /// The text is the page's as it was when the list was made.
  /// kErrBadParameter for a stale list.
  std::size_t (*RangeListText)(PDTextRangeList list, std::int32_t page, char* outText,
                               std::size_t capacity);
};

/// CoreTool.GetFontAttributes: take the family from BaseFont when needed.
inline constexpr std::uint32_t kFontAttributesGuessFamily = 1;

inline constexpr std::uint32_t kCoreToolVersion = 0x80080001;
