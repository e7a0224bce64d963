#pragma once
// An approval travels as copies of its document: each approver gets one by
// mail, carrying the script that records the approval on their side, and
// the last one sends a copy back to the initiator. An e-mail review's
// invitation is such a copy too, whose script records the review.
//
// Main thread only. Failures raise host errors (kErrMailCancelled when the
// user cancelled the mail); the copy and its folder are gone after every
// attempt.

#include <string>
#include <utility>

#include "verd_types.h"

namespace vidadi {

/// The name an approval's own script has in the document's "JavaScript"
/// name tree; an archive copy and every new approval copy leave it out.
inline constexpr const char* kApprovalScriptName = "Review.verdant.Approval.Register";
/// The same for the script an e-mail review's invitation copy carries.
inline constexpr const char* kEmailReviewScriptName = "Review.verdant.EmailReview.Register";

/// What one approval copy carries and where it goes (UTF-8).
struct ApprovalCopyMail {
  std::string to, cc, subject, message, bcc;
  /// The copy's own script; empty: the copy carries none.
  std::string script;
  /// The name the script has in the copy's "JavaScript" name tree.
  const char* scriptName = kApprovalScriptName;
  /// true: the user sees the mail before it goes.
  bool interactive = true;
};

/// The script an approval copy carries: opened by an approver's program that
/// knows nothing of the approval yet, it records the approval there, sent
/// by `initiator`, with `invitees` (";"-separated) still to approve after
/// that approver. Both texts go in as script string literals.
std::string ApprovalScript(const std::string& initiator, const std::string& invitees);

/// The first address of a ";"- or ","-separated list and the rest of it.
std::pair<std::string, std::string> SplitFirstAddress(const std::string& list);

/// The name a copy of the document is mailed under: its file name.
std::string CopyName(PDDoc doc);

/// Saves a copy of the document as it stands, under its own file name, in
/// a folder of its own, with `mail.script` in place of any review script
/// it had (the document itself keeps what it has), and mails it.
void MailApprovalCopy(PDDoc doc, const ApprovalCopyMail& mail);

}  // namespace vidadi
