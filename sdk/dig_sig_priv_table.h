#pragma once
// "DigSigPrivHFT": drawing annotation appearances into page pictures, and
// comparing two versions of a document word by word (the words themselves
// come from PDModel's word finders).
// Version 1. Imported by name; optional.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstdint>

#include "pdmodel_table.h"
#include "verd_geometry.h"
#include "verd_table.h"

VERD_DECLARE_HANDLE(DocCompare);  // one comparison of two documents

/// A word of a document: its page and its index among the page's words as
/// the word finders read them. Valid when the document is not null and both
/// indexes are 0 or more.
struct DocCompareLocation {
  PDDoc doc;
  std::int32_t page;
  std::int32_t word;
};

struct DocCompareRequest {
  std::uint32_t size;  // sizeof(DocCompareRequest)
  PDDoc first;         // the older version
  PDDoc second;        // the newer version
  /// Word finders of the two documents; they stay the caller's and must
  /// outlive the comparison.
  PDWordFinder firstWords;
  PDWordFinder secondWords;
  std::uint32_t reserved;  // 0
  /// Shown with the progress, telling the user how to stop; may be null.
  /// Stays the caller's.
  SXText cancelInstruction;
};

struct DigSigPrivTable {
  VerdTableHeader header;

  /// A new content stream of the target document that paints the normal
  /// appearance of each annotation (of the page's document) at its
  /// rectangle, in page space; the forms it paints are copied into the
  /// target and named in `resources` (a dictionary of the target). The null
  /// object when none of them has an appearance.
  ZilObj (*DrawAnnotAppearances)(ZilDoc target, PDPage page, const PDAnnot* annots,
                                 std::int32_t count, ZilObj resources);

  /// A comparison of two open documents, for the caller to destroy. Raises
  /// kErrBadParameter for a request of the wrong size or without documents
  /// or finders.
  DocCompare (*NewDocCompare)(const DocCompareRequest* request);
  /// Matches the words of both documents across pages, showing progress
  /// with a button that stops it. True when the comparison can be asked;
  /// false when the user stopped it (the comparison then maps nothing). A
  /// page whose text cannot be read raises its host error. Once only.
  bool (*RunDocCompare)(DocCompare compare);
  /// The word of the second document that a word of the first became. An
  /// invalid location (null document, page and word -1) for a word the
  /// second version lacks, one outside the first document, or before the
  /// comparison has run.
  void (*MapDocLocation)(DocCompare compare, const DocCompareLocation* from,
                         DocCompareLocation* out);
  void (*DestroyDocCompare)(DocCompare compare);
};

inline constexpr std::uint32_t kDigSigPrivVersion = 1;
