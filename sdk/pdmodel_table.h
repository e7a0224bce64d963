#pragma once
// "PDModel": documents, pages and annotations of the document model. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

// ==== types: documents and pages ====
/// Bits of a document's flag word (PDModel.DocFlags).
enum PDDocFlag : std::uint32_t {
  kPDDocNeedsSave = 1u << 0,  // changed since it was opened or last saved
};
// ==== end types: documents and pages ====

struct PDModelTable {
  VerdTableHeader header;

  // ==== documents and pages ====
  // Handles of closed documents and released pages are refused with
  // kErrBadParameter, never reused.
  /// A new empty document without pages, for the caller to close.
  PDDoc (*NewScratchDoc)();
  /// Closes a document: notification 59 (will close), then its objects,
  /// pages and annotations become invalid, then notification 56 (did close).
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
  // ==== end documents and pages ====

  // ==== text encoding ====
  /// The host script in which document texts without a mark are read and
  /// written when no other is named (0, UTF-8, in this host).
  std::int32_t (*HostEncoding)();
  // ==== end text encoding ====

  // ==== document flags and selections ====
  // ==== end document flags and selections ====
};

inline constexpr std::uint32_t kPDModelVersion = 0x50000;
