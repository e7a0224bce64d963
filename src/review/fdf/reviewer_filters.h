#pragma once
// The filters an export or import of comments hands to the host: with "own
// comments only" set they pass just the comments of the review's user.

#include "pdmodel_table.h"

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

}  // namespace vidadi
