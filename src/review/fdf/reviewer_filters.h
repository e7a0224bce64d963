#pragma once
// The filters an export or import of comments hands to the host: with "own
// comments only" set they pass just the comments of the review's user.

#include <string>

#include "pdmodel_table.h"
#include "zil_table.h"

namespace vidadi {

/// The process-wide "own comments only" switch. Every import and export
/// sets it for the one host call it makes.
class StOwnCommentsOnly {
 public:
  explicit StOwnCommentsOnly(bool on);
  ~StOwnCommentsOnly();
  StOwnCommentsOnly(const StOwnCommentsOnly&) = delete;
  StOwnCommentsOnly& operator=(const StOwnCommentsOnly&) = delete;

 private:
  bool before_;
};

/// Accepts an incoming comment whose "T" is the review's user name (all,
/// when the switch is off); one without a readable "T" is refused.
bool ReviewerCommentFilter(PDDoc doc, ZilObj incoming, void* clientData);
/// Accepts an outgoing comment whose author is the review's user name (all,
/// when the switch is off, and annotations that are no comment).
bool ReviewerExportFilter(PDDoc doc, PDPage page, PDAnnot annot, void* clientData);

/// A reviewer's returned comments file, merged into the review's document:
/// its comments are its reviewer's. Made before the import (on the stack).
struct ReturnedComments {
  /// The author that every comment of the file names, or "" when they
  /// differ: the file's reviewer (PDF text-string bytes of /T).
  std::string reviewer;
  /// The review's own user in the document (its initiator), as UTF-8.
  std::string initiator;
};

/// The reviewer of a returned comments file: the /T all its comments share.
std::string ReviewerOfFDF(ZilDoc fdf);

/// Lets every comment of a returned file in, but none in place of a comment
/// of someone else's: an incoming comment whose /NM names a comment of the
/// document is renamed (a new comment of the reviewer's), unless the named
/// one is the file's own reviewer's earlier version (not the initiator's).
/// An incoming comment that is the named one itself, by the same author and
/// not changed after it (as one's own export carries it), stays out: it
/// would change nothing, and a renamed copy would double it. `clientData`
/// is the ReturnedComments. The rename is said on the warning channel.
bool ReturnedCommentFilter(PDDoc doc, ZilObj incoming, void* clientData);

}  // namespace vidadi
