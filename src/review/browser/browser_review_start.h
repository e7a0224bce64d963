#pragma once
// What starting a browser-based review does in the program, step by step,
// for the review library's wizard: the copy of the document that goes to
// the upload folder (with the review's script in it), the initiator's own
// record of the review, and the invitation mail. Each step refuses with a
// message for the user (BrowserReviewRefusal) and leaves nothing behind:
// no record without an upload.
//
// The steps run only while a start is under way (the Comments menu's
// Browser-Based Review brackets its wizard with Begin/End) or for a
// privileged script, so that a document's own scripts cannot upload or
// mail on their own. Main thread only.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "verd_types.h"

namespace vidadi {

/// The name of the document script the uploaded copy carries.
inline constexpr const char* kBrowserReviewScriptName = "VidadiBrowserReview";

/// A step that could not be done, with the message the user reads.
class BrowserReviewRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The start bracket (nests).
void BeginBrowserReviewStart();
void EndBrowserReviewStart();
bool IsBrowserReviewStarting();

/// Where the comments of a browser-based review are kept: a store kind
/// ("FSFDF", "DAVFDF") and its settings (the folder).
struct BrowserReviewStore {
  std::string kind;
  std::string settings;
};

/// Who is invited.
struct BrowserReviewInvitees {
  std::string to, cc;
};

/// The upload folder as a URL ending in "/": an http(s) or file URL, or an
/// absolute path made a file URL. Refuses anything else.
std::string UploadFolderURL(const std::string& folder);

/// The document script of the copy: the invitation script (check, store,
/// initiator, reviewers, date) after a line naming the review's address.
std::string BrowserReviewScript(const std::string& address, const BrowserReviewStore& store,
                                const BrowserReviewInvitees& invitees);

/// Saves a copy of the document, carrying the review's script, as
/// "<folder>/<file name>" and answers that address. A copy of another
/// review already there is not replaced. The folder is remembered as the
/// last one used.
std::string UploadBrowserReviewCopy(PDDoc doc, const std::string& folder,
                                    const BrowserReviewStore& store,
                                    const BrowserReviewInvitees& invitees);

/// Records the initiator's review of the copy at `address` (uploaded by
/// this start): workflow type 0, "remoteURL" the address, the reviewers,
/// the sent date and the store's set-up.
void RecordInitiatorReview(PDDoc doc, const std::string& address, const BrowserReviewStore& store,
                           const BrowserReviewInvitees& invitees);

/// The link that opens the address in the program: "verdant:Review?openURL=".
std::string BrowserReviewLink(const std::string& address);

/// What the review's record keeps of the document: its identifiers and
/// title, taken before an upload so that the record needs no open document.
struct BrowserReviewCopyOf {
  std::string permanent, instance, title;
};
BrowserReviewCopyOf BrowserReviewCopyOfDoc(PDDoc doc);

/// The steps of an upload that does not wait for the server (the review's
/// launch does the waiting): where the copy goes, the copy saved as a local
/// file, whether a file fetched from the address is another review's copy,
/// the user's words for a server's refusal, and the folder kept as the last
/// one used. Each refuses as UploadBrowserReviewCopy does.
std::string BrowserReviewAddress(PDDoc doc, const std::string& folder);
void SaveBrowserReviewCopy(PDDoc doc, const std::string& address, const BrowserReviewStore& store,
                           const BrowserReviewInvitees& invitees,
                           const std::filesystem::path& target);
bool IsAnotherReviewsCopy(const std::filesystem::path& local, const std::string& permanentID);
std::string UploadRefusalText(const std::string& address, const std::string& detail);
void RememberUploadFolder(const std::string& address);

/// Records the review of a copy known to be at `address`, as
/// RecordInitiatorReview does.
void RecordUploadedReview(const BrowserReviewCopyOf& copy, const std::string& address,
                          const BrowserReviewStore& store, const BrowserReviewInvitees& invitees);

/// The invitation's text: the user's message, then the address and the link.
std::string BrowserReviewInvitationText(const std::string& address, const std::string& message);

/// Mails the invitation (the user's subject and message, then the address
/// and the link) to the reviewers of a review recorded by this start.
void SendBrowserReviewInvitation(const std::string& address, const BrowserReviewInvitees& invitees,
                                 const std::string& subject, const std::string& message);

}  // namespace vidadi
