#pragma once
// Invitations that wait for their document: following the invitation link
// of a browser-based review opens the review's document at its address,
// later and perhaps by another program; the invitation is queued here
// under that address and runs once a document of that address opens.
//
// Owner: the plug-in; the queue lives from load to unload (released by the
// term sequence). While it holds entries the queue follows the opening and
// closing of documents. Main thread only; an invitation runs from the
// deferred-call queue, never inside the opening itself.

#include <cstddef>
#include <string>

#include "verd_types.h"

namespace vidadi {

/// Queues an invitation for the document at the percent-encoded URL.
/// Queued URLs keep their order; the same URL may be queued twice.
void QueueInviteOnOpen(const std::string& encodedURL);
/// The same for a URL as the user reads it (UTF-8): percent-encoded first.
/// Nothing is queued when it cannot be encoded.
void QueueInviteOnOpenEncoded(const std::string& url);

/// The document-open hook: posts RunInviteOnOpen for the document. Called
/// by the queue's own notification and by the running-copies observer for
/// a document it opened for the other copy.
void InviteOnDocOpened(PDDoc doc);
/// Runs the first queued invitation whose URL names the document's file:
/// the collaboration manager attaches the document, the other running copy
/// hears that the URL is open here, and the document's "CBBBRInvite"
/// function runs with the document and its URL. The entry leaves the
/// queue; later entries for the same document stay.
void RunInviteOnOpen(PDDoc doc);

/// How many invitations wait.
std::size_t PendingInviteCount();
/// The text a queued URL is compared as (decoded, made a URI's own text;
/// a local "file://localhost" URL loses its host).
std::string InviteCandidateURL(const std::string& encodedURL);

/// Who tells the other running copy that a URL is open here (the
/// running-copies observer installs it; null: nobody).
using InviteOpenedNotice = void (*)(const std::string& encodedURL);
void SetInviteOpenedNotice(InviteOpenedNotice notice);

/// Empties the queue and stops following documents (the term sequence).
bool ReleasePendingInvites();

}  // namespace vidadi
