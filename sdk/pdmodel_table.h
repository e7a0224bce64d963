#pragma once
// "PDModel": documents, pages and annotations of the document model. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"
#include "verd_table.h"
#include "verd_text_ranges.h"

VERD_DECLARE_HANDLE(PDWordFinder);  // reads the words of one document's pages
VERD_DECLARE_HANDLE(PDWord);        // one word of a page whose words are acquired

/// Bits of a document's flag word (PDModel.DocFlags).
enum PDDocFlag : std::uint32_t {
  kPDDocNeedsSave = 1u << 0,  // changed since it was opened or last saved
  /// Content was taken out for good (redactions were applied): the document
  /// counts as changed until it is saved, and a save writes it whole, with
  /// nothing kept of what was taken out.
  kPDDocRequiresFullSave = 1u << 1,
};

/// Bits of an annotation's "F" entry, as the PDF standard numbers them.
enum PDAnnotFlag : std::uint32_t {
  kPDAnnotInvisible = 1u << 0,
  kPDAnnotHidden = 1u << 1,
  kPDAnnotPrint = 1u << 2,
  kPDAnnotNoZoom = 1u << 3,
  kPDAnnotNoRotate = 1u << 4,
  kPDAnnotNoView = 1u << 5,
  kPDAnnotReadOnly = 1u << 6,
  kPDAnnotLocked = 1u << 7,
};
/// The place in a page's annotation list that means "after the last".
inline constexpr std::int32_t kPDAnnotAppend = -2;

/// What an annotation handler tells the host's lists about one annotation.
/// The record and its three texts are host memory; the handler's DeleteInfo
/// frees them.
struct PDAnnotInfo {
  std::uint32_t size;  // sizeof(PDAnnotInfo)
  std::uint32_t flags;
  char* author;    // PDF text bytes (UTF-16 with its mark, or single-byte)
  char* contents;  // the same
  char* modDate;   // as the viewer shows dates
  Fixed version;
};

/// A document-level handler of one annotation subtype. The record stays
/// where it is from PDModel.RegisterAnnotHandler until it is withdrawn; the
/// host passes it back first to every procedure. Null procedures take the
/// host's default answer (given with each).
struct PDAnnotHandlerRec {
  std::uint32_t size;  // sizeof(PDAnnotHandlerRec)
  void* clientData;
  /// The subtype served (asked once, at registration).
  SXAtom (*GetType)(PDAnnotHandlerRec* handler);
  /// A new info record for lists, or null (default null).
  PDAnnotInfo* (*GetInfo)(PDAnnotHandlerRec* handler, PDAnnot annot, PDPage page);
  void (*DeleteInfo)(PDAnnotHandlerRec* handler, PDAnnotInfo* info);
  /// Told after an annotation was copied into another document; false asks
  /// the host to leave the copy out (default true).
  bool (*OnAnnotCopied)(PDAnnotHandlerRec* handler, PDAnnot source, PDAnnot copy);
  /// Whether an incoming annotation is taken on import (default true).
  bool (*CanImport)(PDAnnotHandlerRec* handler, PDDoc doc, PDPage page, PDAnnot incoming);
  /// Whether the annotation is printed (default true).
  bool (*ShouldPrint)(PDAnnotHandlerRec* handler, PDAnnot annot);
  std::uint32_t (*GetInfoFlags)(PDAnnotHandlerRec* handler, PDAnnot annot);
  /// Clipboard: whether it can be copied, its data (freed by DestroyData),
  /// whether data can be pasted at a point, and the pasted annotation.
  bool (*CanCopy)(PDAnnotHandlerRec* handler, PDPage page, PDAnnot annot);
  void* (*Copy)(PDAnnotHandlerRec* handler, PDPage page, PDAnnot annot);
  bool (*CanPaste)(PDAnnotHandlerRec* handler, PDPage page, FixedPoint at, void* data);
  PDAnnot (*Paste)(PDAnnotHandlerRec* handler, PDPage page, FixedPoint at, void* data);
  void (*DestroyData)(PDAnnotHandlerRec* handler, void* data);
  /// Where the annotation's pop-up is anchored.
  void (*GetPopupAnchor)(PDAnnotHandlerRec* handler, PDAnnot annot, FixedPoint* outAnchor);
  /// The appearance stream to draw for a state (default the normal
  /// appearance of the annotation's /AS, or the null object).
  ZilObj (*GetAppearance)(PDAnnotHandlerRec* handler, PDAnnot annot, std::uint32_t which,
                          std::int32_t state);
};

/// The `which` that printing asks GetAppearance for: the appearance to
/// print. A pop-up's printed form is drawn where its /BBox (by its /Matrix)
/// lies on the page, not fitted to the pop-up's /Rect, so that its handler
/// can keep it inside the printable area. Annotations print when their
/// Print flag is set and ShouldPrint agrees; a pop-up when ShouldPrint does.
inline constexpr std::uint32_t kPDAppearancePrint = 0x10;

/// What a permission request asks about (PDModel.CheckDocPermission).
enum PDPermObject : std::int32_t {
  kPDPermDocument = 1,
  kPDPermPage = 2,
  kPDPermAnnots = 6,
  kPDPermScripts = 7,  // the document's scripts
};
/// What is to be done to it.
enum PDPermOperation : std::int32_t {
  kPDPermCreate = 2,
  kPDPermDelete = 3,
  kPDPermModify = 4,
  kPDPermCopy = 5,
  kPDPermAccessibleCopy = 9,
  kPDPermPrint = 10,
  kPDPermSummarize = 15,
  kPDPermView = 21,
  kPDPermReachNetwork = 26,  // send requests to web servers
};
/// The answers: 0 grants; the rest say why not.
enum PDPermAnswer : std::int32_t {
  kPDPermGranted = 0,
  kPDPermRefusedByEncryption = 1,
};

/// Asked for each annotation an export would write; false leaves it (and
/// its pop-up) out. `page` is held by the host for the call.
using PDExportAnnotFilter = bool (*)(PDDoc doc, PDPage page, PDAnnot annot, void* clientData);
/// Asked for each incoming annotation before it is copied: `incoming` is its
/// dictionary in the source (an FDF document or another document); false
/// leaves it (and its pop-up) out. A pop-up whose comment was taken follows
/// it unasked (the same for PDExportAnnotFilter).
using PDImportAnnotFilter = bool (*)(PDDoc doc, ZilObj incoming, void* clientData);
/// The annotations of one page that an export writes, in order; the array is
/// the caller's.
struct PDPageAnnotList {
  std::int32_t count;
  PDAnnot* annots;
};
/// What an import did.
struct PDImportResult {
  std::int32_t imported;      // annotations added, pop-ups included
  std::int32_t refused;       // left out by the filter or the handlers
  std::int32_t skippedPages;  // entries for pages the document does not have
  std::int32_t renamed;       // imported under a new name: the file named another the same
};

/// PDModel.SaveDocWithParams' record.
struct PDDocSaveParams {
  std::uint32_t size;   // sizeof(PDDocSaveParams)
  std::uint32_t flags;  // PDDocSaveFlag bits
  const char* path;     // UTF-8, the file to write
};
enum PDDocSaveFlag : std::uint32_t {
  /// A copy: the document stays the file it is and keeps its identity.
  kPDSaveCopy = 1u << 1,
};
/// The number plug-ins replace SaveDocWithParams by (VerdSupport.ReplaceSelector).
inline constexpr std::uint32_t kPDModelSaveDocSelector = 297;

struct PDModelTable {
  VerdTableHeader header;

  // Handles of closed documents and released pages are refused with
  // kErrBadParameter, never reused.
  /// A new empty document without pages, for the caller to close.
  PDDoc (*NewScratchDoc)();
  /// Closes a document: notification 59 (will close), then its objects,
  /// pages and annotations become invalid.
  void (*CloseDoc)(PDDoc doc);
  /// The low-level document of a document, and back (null when the
  /// low-level document has no document-model document).
  ZilDoc (*ZilDocOfDoc)(PDDoc doc);
  PDDoc (*DocOfZilDoc)(ZilDoc doc);
  /// The open file a document was read from, or null (new documents). The
  /// document owns it and closes it with itself; the caller never does.
  SXFile (*FileOfDoc)(PDDoc doc);

  /// The document's flag word (PDDocFlag bits); changes through Zil set
  /// kPDDocNeedsSave, saving clears it.
  std::uint32_t (*DocFlags)(PDDoc doc);
  /// Sets the given bits; ClearDocFlags clears them.
  void (*SetDocFlags)(PDDoc doc, std::uint32_t flags);
  void (*ClearDocFlags)(PDDoc doc, std::uint32_t flags);

  // Pages are counted: AcquirePage and AddPageRef add a reference,
  // ReleasePage gives one back. A page outlives its document's close until
  // its last release, but then answers nothing.
  std::int32_t (*PageCount)(PDDoc doc);
  /// The page at a 0-based number; raises kErrBadIndex outside the document.
  PDPage (*AcquirePage)(PDDoc doc, std::int32_t number);
  void (*AddPageRef)(PDPage page);
  void (*ReleasePage)(PDPage page);
  PDDoc (*DocOfPage)(PDPage page);
  /// The 0-based number of a page.
  std::int32_t (*PageNumberOfPage)(PDPage page);
  /// The page's dictionary.
  ZilObj (*PageObject)(PDPage page);
  /// The 0-based number of the page whose dictionary this is, or -1 when it
  /// is not a page of a document-model document.
  std::int32_t (*PageNumberOfObject)(ZilObj obj);

  // Annotations: a handle per annotation dictionary, owned by its document.
  /// The annotation of a dictionary of a document-model document.
  PDAnnot (*AnnotFromObject)(ZilObj dict);
  ZilObj (*AnnotObject)(PDAnnot annot);
  /// True while the handle's document is open and its object a dictionary.
  bool (*AnnotIsValid)(PDAnnot annot);
  /// True when both handles are the same annotation.
  bool (*VidadiEqual)(PDAnnot a, PDAnnot b);

  /// The host script in which document texts without a mark are read and
  /// written when no other is named (0, UTF-8, in this host).
  std::int32_t (*HostEncoding)();

  // Annotations on a page are the entries of its /Annots list. Adding and
  // removing through these operations tell notifications 35 and 36 (added)
  // and 37 (will be removed); changes of an annotation's entries are told as
  // 40 and 41 around them. Indexes of 0 or more count from the list's start.
  /// A new annotation dictionary of a subtype and rectangle in the page's
  /// document, not yet on any page's list.
  PDAnnot (*CreateAnnot)(PDPage page, SXAtom subtype, const FixedRect* rect);
  /// The same, put on the page's list at an index (kPDAnnotAppend: last).
  PDAnnot (*CreateAnnotOnPage)(PDPage page, SXAtom subtype, const FixedRect* rect,
                               std::int32_t index);
  /// Puts an annotation of the page's document on the page's list at an
  /// index (kPDAnnotAppend, or past the end: last) and sets its /P. Raises
  /// kErrBadParameter when it is on a list already.
  void (*AddAnnot)(PDPage page, std::int32_t index, PDAnnot annot);
  /// Takes the annotation at an index off the page's list; the dictionary
  /// stays. kErrBadIndex outside the list.
  void (*RemoveAnnotAt)(PDPage page, std::int32_t index);
  std::int32_t (*PageAnnotCount)(PDPage page);
  /// kErrBadIndex outside the list.
  PDAnnot (*PageAnnotAt)(PDPage page, std::int32_t index);
  /// The annotation's index on the page's list, or -1.
  std::int32_t (*AnnotIndexOnPage)(PDPage page, PDAnnot annot);
  /// The annotation's sequence number on the page: its index there, or -1.
  std::int32_t (*VidadIeqNumber)(PDPage page, PDAnnot annot);
  /// The subtype ("Subtype", a name), or kNullAtom.
  SXAtom (*VidadIubtype)(PDAnnot annot);
  /// The rectangle (normalised, left <= right, bottom <= top); a missing or
  /// unreadable /Rect raises kErrBadParameter. SetAnnotRect tells 40/41.
  void (*GetAnnotRect)(PDAnnot annot, FixedRect* outRect);
  void (*SetAnnotRect)(PDAnnot annot, const FixedRect* rect);
  /// The "F" flags (PDAnnotFlag bits; 0 when absent). Setting 0 removes it.
  std::uint32_t (*AnnotFlags)(PDAnnot annot);
  void (*SetAnnotFlags)(PDAnnot annot, std::uint32_t flags);
  /// The "Open" state (false when absent).
  bool (*AnnotIsOpen)(PDAnnot annot);
  void (*SetAnnotOpen)(PDAnnot annot, bool open);
  /// Tell notification 40 before and 41 after a caller's own change of an
  /// annotation's entry `key`, so that indexes and listeners follow it.
  void (*NotifyAnnotWillChange)(PDAnnot annot, SXAtom key);
  void (*NotifyAnnotDidChange)(PDAnnot annot, SXAtom key, std::int32_t error);

  /// The page's media box and crop box (the crop box within the media box),
  /// inherited from the page tree where the page has none.
  void (*GetPageBox)(PDPage page, FixedRect* outBox);
  void (*GetCropBox)(PDPage page, FixedRect* outBox);
  /// The page's rotation: 0, 90, 180 or 270.
  std::int32_t (*PageRotation)(PDPage page);

  // Indexes, kept as annotations are added, removed and changed through
  // this table: no lookup walks the pages.
  /// The annotation of the document on page `pageNumber` (-1: any page)
  /// whose /NM is these bytes, or null.
  PDAnnot (*FindAnnotByName)(PDDoc doc, std::int32_t pageNumber, const char* name,
                             std::size_t length);
  /// The annotations whose /IRT is this one, in the order they were added.
  std::int32_t (*AnnotReplyCount)(PDAnnot annot);
  PDAnnot (*AnnotReplyAt)(PDAnnot annot, std::int32_t index);

  /// Registers a handler record for the subtype its GetType answers; for a
  /// subtype the latest registration is consulted first. The record is the
  /// caller's and must live until withdrawn.
  void (*RegisterAnnotHandler)(PDAnnotHandlerRec* handler);
  /// Withdraws a record; one not registered is ignored.
  void (*UnregisterAnnotHandler)(PDAnnotHandlerRec* handler);
  /// The record consulted for a subtype, or null.
  PDAnnotHandlerRec* (*AnnotHandlerOfType)(SXAtom subtype);

  /// Whether the file's encryption settings allow an operation (PDPermObject,
  /// PDPermOperation; `reserved` is 0): kPDPermGranted or why not. An unknown
  /// object or operation raises kErrBadParameter.
  std::int32_t (*CheckDocPermission)(PDDoc doc, std::int32_t object, std::int32_t operation,
                                     std::int32_t reserved);

  /// A new empty page of the media box, placed so that its 0-based number
  /// is `index` (from -1 or past the end: last); tells notification 16.
  /// Answers a counted page that the caller releases.
  PDPage (*NewPage)(PDDoc doc, std::int32_t index, const FixedRect* mediaBox);
  /// Replaces the page's /Contents by a stream or an array of streams of
  /// its document; kErrBadParameter for anything else.
  void (*SetPageContents)(PDPage page, ZilObj contents);
  /// Tells notification 24 after a caller changed the page's contents or
  /// resources itself, so that pictures of it are drawn anew.
  void (*NotifyPageContentsChanged)(PDPage page);
  /// True when the object is a font dictionary the document model can use:
  /// /Type /Font (or absent) with a known /Subtype.
  bool (*IsFontObject)(ZilObj obj);
  /// The /Subtype of a font dictionary (Type1, TrueType, Type0, Type3, ...);
  /// another object raises kErrBadParameter.
  SXAtom (*FontSubtype)(ZilObj fontDict);

  // A page's words in reading order, as the viewer selects text (comments'
  // appearances are no text of the page). Corners of quads are page space,
  // in the order upper left, upper right, lower left, lower right as the
  // text reads. Main thread only.
  /// A word finder of the document (options 0), for the caller to destroy
  /// before the document closes.
  PDWordFinder (*NewWordFinder)(PDDoc doc, std::uint32_t options);
  void (*DestroyWordFinder)(PDWordFinder finder);
  /// Reads the page's words (once per finder) and holds them until the
  /// matching ReleasePageWords; answers how many there are. Raises
  /// kErrBadIndex for a page outside the document, a host error naming the
  /// page when its text cannot be read.
  std::int32_t (*AcquirePageWords)(PDWordFinder finder, std::int32_t page);
  void (*ReleasePageWords)(PDWordFinder finder, std::int32_t page);
  /// A word of an acquired page, valid until the page's last release; null
  /// past the last word or for a page not acquired.
  PDWord (*GetWord)(PDWordFinder finder, std::int32_t page, std::int32_t index);
  /// One quad per line the word lies on.
  std::int32_t (*WordQuadCount)(PDWord word);
  /// False, leaving *out, for an index outside the word.
  bool (*GetWordQuad)(PDWord word, std::int32_t index, FixedQuad* out);
  std::int32_t (*WordCharCount)(PDWord word);
  bool (*GetCharQuad)(PDWord word, std::int32_t index, FixedQuad* out);
  /// The word's characters as a new host text for the caller to destroy.
  SXText (*WordText)(PDWord word);

  // An FDF document holds its annotations in the root's /FDF /Annots list;
  // each carries /Page (0-based) in place of /P, and its /Popup, /Parent and
  // /IRT refer to entries of the same list.
  /// A new FDF document (the caller's until Zil.CloseDoc) with the listed
  /// annotations of `pages` (one list per page, `pageCount` lists; null:
  /// every annotation that a registered handler serves, with its pop-up).
  /// Each is asked of `filter` (may be null), then copied, and the copy is
  /// told to the subtype's handlers (OnAnnotCopied), which may refuse it.
  /// With no annotation the FDF is still complete.
  ZilDoc (*ExportVidadiToFDF)(PDDoc doc, const PDPageAnnotList* pages, std::int32_t pageCount,
                              PDExportAnnotFilter filter, void* clientData);
  /// Copies the annotations of an FDF document onto the document's pages:
  /// notification 62 before and 73 after (also on failure). An annotation
  /// whose /NM names one on its page replaces it, unless the handlers'
  /// CanImport refuses. A damaged FDF raises kErrBadParameter before any
  /// change; entries for missing pages are skipped and counted in `result`
  /// (may be null).
  void (*ImportVidadiFromFDF)(PDDoc doc, ZilDoc fdf, PDImportAnnotFilter filter, void* clientData,
                              PDImportResult* result);
  /// The same from another open document's pages (the page of the same
  /// number; pages the target lacks are skipped).
  void (*ImportVidadiFromDoc)(PDDoc doc, PDDoc source, PDImportAnnotFilter filter, void* clientData,
                              PDImportResult* result);
  /// Calls `proc` with each range of the list (not of the lists chained
  /// after it) in reading order, until it answers false; answers whether
  /// every range was told. kErrBadParameter for a stale list or no proc.
  bool (*EnumRangeList)(PDTextRangeList list, PDTextRangeProc proc, void* clientData);
  // Removing many annotations one by one rebuilds a page's list each time.
  // Inside a batch the document model edits copies of the lists it touches
  // and writes each once when the outermost batch of the document ends;
  // every read answers as the lists will be, and notifications are told as
  // before. Batches nest. The caller ends each one it begins, also when a
  // step fails, before returning to the event loop.
  /// Begins a batch of the document; kErrBadParameter for a closed one.
  void (*BeginAnnotListBatch)(PDDoc doc);
  /// Ends the innermost batch of the document; kErrBadParameter when none is
  /// open. The outermost end writes the lists and does not fail.
  void (*EndAnnotListBatch)(PDDoc doc);
  /// Copies element 0 (permanent) or 1 (instance) of the file identifier of
  /// the document's trailer (/ID) into the buffer, at most `size` bytes, and
  /// answers its full length; 0 when the document has none or the element is
  /// not a string. kErrBadParameter for another element number.
  std::int32_t (*GetFileID)(PDDoc doc, std::int32_t element, void* buffer, std::int32_t size);
  /// Saves the document to params->path as the host's saves do (the old
  /// file there stays whole when the write fails). Without kPDSaveCopy the document is that
  /// file's from then on: FileOfDoc answers it, a later save goes there.
  /// The window's Save and Save As save through this member, so a plug-in
  /// that replaces it by kPDModelSaveDocSelector sees every save the user
  /// makes; the replacement calls the one it replaced. Raises the write's
  /// error; kErrBadParameter for a record of another size or no path.
  void (*SaveDocWithParams)(PDDoc doc, const PDDocSaveParams* params);
  /// Replaces both parts of the trailer's file identifier (/ID); the next
  /// save writes them. kErrBadParameter for a negative length, or for an
  /// encrypted document whose key is made from the permanent part when that
  /// part would change (its password would no longer open the file).
  void (*SetFileID)(PDDoc doc, const void* permanent, std::int32_t permanentLength,
                    const void* instance, std::int32_t instanceLength);
  /// The name of the document's security handler (the /Filter of its
  /// encryption dictionary, "Standard" for passwords), or kNullAtom for a
  /// document that is not encrypted.
  SXAtom (*SecurityHandlerName)(PDDoc doc);
};

inline constexpr std::uint32_t kPDModelVersion = 0x50000;
