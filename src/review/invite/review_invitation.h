#pragma once
// Inviting reviewers to a document: the inviters the collaboration manager
// asks (a default one, and one per document), the invitation itself, and
// the "InviteOthers" command that invites further people to an e-mail
// review the user started.
//
// Main thread only. The inviters live until the plug-in unloads.

#include <memory>
#include <optional>
#include <string>

#include "review/invite/inviter.h"
#include "verd_types.h"

namespace vidadi {

class CWorkflowInfo;

/// Replaces the default inviter (the script engine's registration makes a
/// new one each time).
void SetDefaultInviter(std::unique_ptr<CVXInviter> inviter);
/// Drops every inviter (the term sequence).
bool ReleaseInviters();

/// Invites reviewers to the document: builds its invitation package (its
/// file URL, and with a record the identifiers of the record's first
/// proxy), asks the document's inviter, and when that leaves it, the user.
/// Answers kInviteSent, kInviteCancelled (also when the invitation could
/// not go: `notSent` then tells so) or the inviter's own answer.
std::int32_t InviteReviewers(PDDoc doc, CWorkflowInfo* record, const std::string& title,
                             const std::optional<std::string>& instructions1,
                             const std::optional<std::string>& instructions2,
                             bool* notSent = nullptr);

/// Invites more people to the e-mail review of a document (a record of an
/// e-mail review the user started): kInviteSent, or kInviteCancelled with
/// `notSent` telling whether the invitation failed to go. Nothing happens
/// for a document without such a record (kInviteNotHandled).
std::int32_t InviteOthersToReview(PDDoc doc, bool* notSent = nullptr);

/// Invites reviewers to the review of a document that was opened for it
/// (a record of any kind): the invitation without first instructions and
/// with the "already there" text as second ones. kInviteNotHandled without
/// a record. The "InviteToOpenReview" command runs it for the front
/// document; a browser-based review's invitation on open calls it so.
std::int32_t InviteToOpenReview(PDDoc doc, bool* notSent = nullptr);

/// Registers the "InviteOthers" and "InviteToOpenReview" commands (the
/// init sequence).
bool RegisterInviteCommands();

/// The init hook of every script engine: a new script inviter becomes the
/// default one.
void InstallScriptInviter();

}  // namespace vidadi
