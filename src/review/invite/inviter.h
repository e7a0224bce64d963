#pragma once
// CVXInviter: what the collaboration manager asks to invite reviewers to a
// document, and the one the plug-in supplies, CJSInviter, which lets the
// document's scripts handle the invitation or else mails the invitation
// package with a script that registers the review on the reviewer's side.
//
// Owner: the collaboration manager (its default inviter). Main thread only.

#include <cstdint>

#include "review/ui/email_review_dialog.h"
#include "verd_types.h"

namespace vidadi {

/// What an invitation answers; the numbers are the manager's.
enum InviteResult : std::int32_t {
  kInviteCancelled = 0,   // the user cancelled, or the invitation failed
  kInviteNotHandled = 1,  // the manager invites by itself
  kInviteSent = 2,
};

/// One invitation: the document, its package and the dialog's texts as the
/// manager filled them (the inviter may change them).
struct InviteRequest {
  PDDoc doc = nullptr;
  VXDoc viewerDoc = nullptr;  // null in a run without windows
  ZilDoc package = nullptr;   // the caller's
  EmailReviewInfo dialog;
  /// Out: an invitation the user sent could not be mailed.
  bool notSent = false;
};

class CVXInviter {
 public:
  virtual ~CVXInviter() = default;
  virtual InviteResult Invite(InviteRequest& request) = 0;
};

class CJSInviter : public CVXInviter {
 public:
  InviteResult Invite(InviteRequest& request) override;
};

}  // namespace vidadi
