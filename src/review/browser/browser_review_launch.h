#pragma once
// The start of a browser-based review once its wizard is answered. The
// review's copy of the document is saved as a local file at once; for a
// WebDAV folder the address is then read (is another review's copy there?)
// and the copy written there, in the background, as the folder review's
// exchanges are; the initiator's record is kept and the invitation mailed
// in the background too. The window paints and takes input while the
// server and the mail server answer. A folder of the disk is written at
// once. Nothing of the document is read after the start, so the user may
// close it meanwhile.
//
// No script privilege is held while a launch waits: its steps are the
// program's own, not the review library's members, so a document's script
// that runs meanwhile can upload or mail nothing.
//
// Owner: the launches themselves, in one list until each ends. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "review/browser/browser_review_start.h"
#include "verd_types.h"

namespace vidadi {

namespace dav {
class DavExchange;
}
class DavFolderLogin;
class StPrivateTempFolder;

/// What the user answered in the wizard.
struct BrowserReviewAnswers {
  std::string folder;
  BrowserReviewStore store;
  BrowserReviewInvitees invitees;
  std::string subject, message;
};

/// How a start ended. An upload refused leaves nothing behind; a record
/// refused sends no invitation.
struct BrowserReviewOutcome {
  std::string address;        // where the copy is, once it went
  std::string uploadRefusal;  // why the copy did not go
  std::string recordRefusal;  // why the copy that went has no record
  std::string inviteRefusal;  // why the invitation did not go
};

class BrowserReviewLaunch {
 public:
  using Ended = std::function<void(const BrowserReviewOutcome&)>;
  /// Starts the review of `doc`; `ended` runs once, in a later idle turn
  /// (never inside Start), also when the start was refused at once.
  static void Start(PDDoc doc, const BrowserReviewAnswers& answers, Ended ended);
  /// Whether a start is under way.
  static bool UnderWay();
  /// Drops the starts under way without telling anyone (the plug-in's
  /// unload, when no idle turn comes). Answers true.
  static bool DropAll();

  ~BrowserReviewLaunch();
  BrowserReviewLaunch(const BrowserReviewLaunch&) = delete;
  BrowserReviewLaunch& operator=(const BrowserReviewLaunch&) = delete;

 private:
  BrowserReviewLaunch(const BrowserReviewAnswers& answers, Ended ended);
  /// The launch of a completion, if it is still under way.
  static BrowserReviewLaunch* Find(std::uint64_t id);

  /// The copy saved; for a server's folder the look at the address begins.
  void Begin(PDDoc doc);
  void LookAtAddress();
  void Upload();
  /// The copy is at the address: the record, then the invitation.
  void Uploaded();
  void Invite();
  /// The start is over: `ended` runs in the next idle turn.
  void End();
  static void OnIdle(void* clientData);

  std::uint64_t id_;
  BrowserReviewAnswers answers_;
  Ended ended_;
  BrowserReviewOutcome outcome_;
  BrowserReviewCopyOf copyOf_;
  std::unique_ptr<StPrivateTempFolder> scratch_;
  std::shared_ptr<const std::string> bytes_;  // the copy, for the server
  std::unique_ptr<DavFolderLogin> login_;
  std::unique_ptr<dav::DavExchange> pending_;
  bool idleRegistered_ = false;
};

}  // namespace vidadi
