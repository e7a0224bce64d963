#pragma once
// An approval copy, or an e-mail review's invitation copy, opening in the
// window: the script it carries records the approval (the review) on the
// other side, and that needs the document's window. The
// host runs a document's own scripts as the document opens, before its
// window shows it, so the copy's approval script is run once more, as the
// document's own, when the window is there.
//
// Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// Told of every document that opens (the collaboration manager calls it):
/// a copy with an approval script, not yet recorded and not yet in a
/// window, gets its script run once the window shows it.
void OnApprovalCopyOpened(PDDoc doc);

/// The approval script a document carries, or "" (only the one under the
/// approval's own name at the root of the "JavaScript" name tree counts).
std::string ApprovalScriptOf(PDDoc doc);

/// The same for an e-mail review's invitation copy: its script records the
/// review as one the reviewer received.
void OnInvitationCopyOpened(PDDoc doc);

}  // namespace vidadi
