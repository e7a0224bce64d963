#pragma once
// "CoreTool": tool services and further table lookups. Version 0x80080001.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_font_types.h"
#include "verd_table.h"

// ==== types: low-level saves ====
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
// ==== end types: low-level saves ====

struct CoreToolTable {
  VerdTableHeader header;

  // ==== tables ====
  /// The same as Core.ImportTable.
  const VerdTableHeader* (*ImportTable)(SXAtom name, std::uint32_t version);
  // ==== end tables ====

  // ==== script and Unicode conversion ====
  // Host script codes: -10 PDFDocEncoding; 0 UTF-8 (the current script of
  // this host); other codes name fixed legacy encodings (kErrBadParameter for
  // a code the host does not know). Unicode is UTF-16BE bytes without mark.
  // Each conversion answers the full byte count of its output and writes at
  // most `capacity` bytes (whole characters) into `out`, which may be null
  // to measure. Nothing is 0-terminated.

  /// Bytes in a script to UTF-16BE; malformed bytes become U+FFFD.
  std::size_t (*ScriptToUnicode)(const char* bytes, std::size_t byteCount, std::int32_t script,
                                 char* out, std::size_t capacity);
  /// UTF-16BE to bytes in a script; characters without an equivalent become
  /// '?' and set *lost (when lost is not null; it is cleared first).
  std::size_t (*UnicodeToScript)(const char* unicode, std::size_t byteCount, std::int32_t script,
                                 char* out, std::size_t capacity, bool* lost);
  /// The script that holds the UTF-16BE text: -10 when PDFDocEncoding has
  /// every character, else 0.
  std::int32_t (*ScriptOfUnicode)(const char* unicode, std::size_t byteCount);
  // ==== end script and Unicode conversion ====

  // ==== dates and streams ====
  /// Fills the record with the current local date and time, its offset from
  /// UTC, millisecond 0 and day of week 0 for Sunday.
  void (*CurrentDate)(DateTimeRec* date);
  // ==== end dates and streams ====

  // ==== files and streams ====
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
  // ==== end files and streams ====

  // ==== rich contents ====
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
  // ==== end rich contents ====

  // ==== low-level saves ====
  /// Writes the low-level document into the open file (writable; written
  /// from position 0 and cut to what is written) under the record's header
  /// line. Every save is a full one: `flags` is kZilSaveFull. The document
  /// and the file stay the caller's.
  void (*SaveZilDocToFile)(ZilDoc doc, SXFile file, std::uint32_t flags,
                           const ZilSaveParams* params);
  // ==== end low-level saves ====

  // ==== system fonts ====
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
  // ==== end system fonts ====

  // ==== code pages ====
  /// The Unicode value of every byte 0-255 of a Windows code page (1250,
  /// 1251, 1252, 1253 ...), 0 where the code page defines none. An unknown
  /// code page raises kErrBadParameter.
  void (*CodePageUnicodes)(std::int32_t codePage, std::uint16_t unicodes[256]);
  // ==== end code pages ====
  // ==== rich text conversion ====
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
  // ==== end rich text conversion ====
  // ==== glyph names ====
  // Names as the installed base fonts give them, then the "uniXXXX" and
  // "uXXXX" to "uXXXXXX" naming rules; where fonts differ a fixed order wins.
  /// The character a glyph name stands for ("A.sc" reads as "A"); 0 when no
  /// font or rule knows the name. A null name raises kErrBadParameter.
  std::uint32_t (*UnicodeOfGlyphName)(const char* name);
  /// The glyph name of a character, written into the caller's buffer with a
  /// terminating zero (cut to `size`; size 0 writes nothing); answers the full
  /// length, 0 for 0, surrogates and values beyond the Unicode range.
  std::size_t (*GlyphNameOfUnicode)(std::uint32_t character, char* buffer, std::size_t size);
  // ==== end glyph names ====

  // ==== pdf versions ====
  /// The version the document is written with: its file's header version,
  /// raised by SetPDFMinorVersion. Main thread.
  void (*GetPDFVersion)(ZilDoc doc, std::int32_t* major, std::int32_t* minor);
  /// Writes the document with at least this minor number of its major
  /// version from its next save on; never lowers it. A minor number outside
  /// 0..9 raises kErrBadParameter. Main thread.
  void (*SetPDFMinorVersion)(ZilDoc doc, std::int32_t minor);
  // ==== end pdf versions ====

  // ==== comment threads ====
  /// Where the annotation stands in its thread: the comment at the top of its
  /// /IRT chain, then its plain replies (no /State; /RT absent or /R) depth
  /// first in the order they were added. `index` is 0 for the top one;
  /// `count` includes every member. An annotation in no thread answers index
  /// 0 and count 1. Either output may be null. Main thread.
  void (*GetThreadPosition)(PDAnnot annot, std::int32_t* index, std::int32_t* count);
  // ==== end comment threads ====
};

/// CoreTool.GetFontAttributes: take the family from BaseFont when needed.
inline constexpr std::uint32_t kFontAttributesGuessFamily = 1;

inline constexpr std::uint32_t kCoreToolVersion = 0x80080001;
