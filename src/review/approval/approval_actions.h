#pragma once
// What the approval buttons do: each runs one function of the review
// library on the front document ("ANContinueApproval", "ANEndApproval",
// "ANRejectApproval"), and a finished approval leaves the review records.
// Main thread only.

namespace vidadi {

/// The front document is in an approval (a review record of the approval
/// kind), its review library has the button's function and, when asked, it
/// has a comment made since it was opened.
bool IsApprovalButtonEnabled(bool needsNewComment, const char* function);

inline constexpr const char kContinueApproval[] = "ANContinueApproval";
inline constexpr const char kEndApproval[] = "ANEndApproval";
inline constexpr const char kRejectApproval[] = "ANRejectApproval";
/// Sends the document on to the next approver.
void ContinueApproval();
/// Approves for the last time: every comment becomes read-only in one undo
/// step, kept only when the library's function answers true.
bool EndApproval();
/// Rejects the document.
bool RejectApproval();

}  // namespace vidadi
