#pragma once
// The mail that invites more reviewers to a shared review: the review's
// document attached (a copy of it as it stands when it is open, else the
// file the record knows), or a link to it when there is no file. The user
// sees the mail, adds the recipients and sends it.
//
// Main thread only.

#include <string>

namespace vidadi {

class CWorkflowInfo;

/// The texts of the mail, with the review's name, server and link filled in.
struct SharedInvitationText {
  std::string subject;
  std::string message;
};
SharedInvitationText MakeSharedInvitationText(const std::string& reviewName,
                                              const std::string& server, const std::string& link,
                                              bool attached);

/// Builds and sends the mail. False when there is neither a file nor a link
/// to send, or the user cancelled it; a mail that cannot go raises its
/// error.
bool SendSharedReviewInvitation(CWorkflowInfo& record);

}  // namespace vidadi
