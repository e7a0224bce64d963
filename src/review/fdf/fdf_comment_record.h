#pragma once
// The comment record of a comment's dictionary in an FDF file or a
// document: what a merge decides on (its place, author, reply link, dates,
// state). The dictionary itself goes into the document through the host's
// import, so `rest` stays empty.

#include "review/comparison/comment_record.h"
#include "zil_table.h"

namespace vidadi {

/// Reads /NM, /Page, /Subtype, /T, /IRT (the name of the comment it
/// answers), /CreationDate, /M, /State and /StateModel; an entry that is
/// missing or of another type leaves its field empty. Errors of the host
/// propagate.
CommentRecord RecordOfCommentDictionary(ZilObj dict);

}  // namespace vidadi
