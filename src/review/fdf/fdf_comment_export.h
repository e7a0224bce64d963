#pragma once
// Exports of a document's comments into FDF documents and files.
//
// Failures come back as negated host error codes, never as raised errors.
// A failed export gives no document, so nothing is written over a file.

#include <cstdint>
#include <vector>

#include "model/filter/pd_annot_filter.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

struct FdfExportOptions {
  bool ownOnly = false;     // only the review user's own comments
  bool keepNames = true;    // keep "NM" and "IRT" of the exported comments
  bool unfiltered = false;  // skip the global comment filter
  /// The comment filter's mode (FilterMode) the comments are listed with
  /// when no list is given.
  std::uint32_t listMode = kFilterEverything;
};

/// A new FDF document (the caller's, closed with Zil.CloseDoc) with the
/// listed comments, or without a list every comment the mode lists, each
/// followed by its pop-up. `status` is 0, or a negated host error and the
/// answer null. A document without comments gives an FDF without entries.
ZilDoc ExportCommentsToFDF(PDDoc doc, const std::vector<CPDAnnot*>* comments,
                           const FdfExportOptions& options, std::int32_t& status);
/// The same written to a file: 0 or a negated host error. The FDF goes to a
/// new file beside the target that replaces it only once it is whole.
std::int32_t ExportCommentsToFDFFile(PDDoc doc, const std::vector<CPDAnnot*>* comments,
                                     const FdfExportOptions& options, SXFileSys fileSys,
                                     SXPath path);
/// The listed comments of the first one's document; -1 for an empty list.
std::int32_t ExportCommentListToFDFFile(const std::vector<CPDAnnot*>& comments, bool keepNames,
                                        SXFileSys fileSys, SXPath path);
/// Whose comments a document's export takes.
enum class FdfAuthors { kEveryone, kUserOnly };
/// Whether exported comments keep "NM" and "IRT".
enum class FdfNames { kDropped, kKept };
/// The document's comments that the filter's kFilterCopy mode lists (every
/// comment, however old; with kUserOnly the user's own).
std::int32_t ExportDocCommentsToFDFFile(PDDoc doc, FdfAuthors authors, FdfNames names,
                                        SXFileSys fileSys, SXPath path);

}  // namespace vidadi
