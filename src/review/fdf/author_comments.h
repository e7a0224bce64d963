#pragma once
// One author's comments in a document: deleting them before a fresh copy
// replaces them, and the review's status markers on the first page.

#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace vidadi {

class CHostText;
class CPDAnnot;

/// Deletes, as one undo step, every comment of the document (no author) or
/// those whose "author" is the given text, each with its replies.
void DeleteCommentsOfAuthor(PDDoc doc, const CHostText* author);

/// The state text that marks a review's status comment.
inline constexpr const char kCollabStatusRoot[] = "CollabStatusRoot";
/// The first page's comments whose "stateModel" is the model and whose
/// "state" is "CollabStatusRoot".
std::int32_t CountStatusMarkers(PDDoc doc, SXAtom stateModel);
/// The same comments; with an author (not empty) only the first of that
/// author.
std::vector<CPDAnnot*> FindStatusMarkers(PDDoc doc, const CHostText* author, SXAtom stateModel);

}  // namespace vidadi
