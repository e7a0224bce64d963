#pragma once
// Imports of comments from FDF files and from other documents.
//
// Results are the number of comments taken, or a negated host error; never
// a raised error.

#include <chrono>
#include <cstdint>

#include "pdmodel_table.h"

namespace vidadi {

struct ReturnedComments;

/// Copies the source document's comments onto the document's pages.
std::int32_t ImportDocComments(PDDoc doc, bool ownOnly, PDDoc source);
/// Copies the comments of an open FDF document; `skippedPages` (may be
/// null) counts entries for pages the document does not have. With
/// `returned`, the file is a reviewer's returned comments (reviewer_filters.h):
/// none comes in in place of someone else's comment.
std::int32_t ImportFDFComments(PDDoc doc, bool ownOnly, ZilDoc fdf,
                               std::int32_t* skippedPages = nullptr,
                               const ReturnedComments* returned = nullptr);

/// The waits of OpenFDFWithRetry: after the first failed open, and between
/// two looks at a file that another program may still be writing.
struct FdfRetryWaits {
  std::chrono::milliseconds afterFirstFailure{3000};
  std::chrono::milliseconds betweenLooks{1000};
  std::int32_t attempts = 300;
};

/// Opens an FDF file that another program may still be writing and imports
/// its comments. A file that cannot be opened is tried again while it
/// grows; a file that does not exist fails at once.
std::int32_t OpenFDFWithRetry(PDDoc doc, bool ownOnly, SXFileSys fileSys, SXPath path,
                              const FdfRetryWaits& waits = {});
/// The open FDF document of such a file (closed by the caller with
/// Zil.CloseDoc), or null with the negated error in `error`.
ZilDoc OpenFDFFileWithRetry(SXFileSys fileSys, SXPath path, std::int32_t& error,
                            const FdfRetryWaits& waits = {});

}  // namespace vidadi
