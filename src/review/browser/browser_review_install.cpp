/*
 * Carries the wizard's answers into a launch and the launch's outcome back to the user. Launch
 * turns the answers into plain strings and starts BrowserReviewLaunch, whose callback reaches
 * Ended. Ended either runs the wizard again and calls Launch with the new answers, or reports the
 * end and queues the address. The hooks set at install are the way in.
 */
#include "review/browser/browser_review_install.h"

#include "commands/comments_menu.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/browser/address_keeper.h"
#include "review/browser/browser_review_launch.h"
#include "review/browser/browser_review_start.h"
#include "review/instances/shared_collab_observer.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

bool HasOwnRecord(PDDoc doc) {
  return CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr;
}

// EndStart undoes these two in reverse order, so each call needs its matching EndStart.
void BeginStart() {
  BeginBrowserReviewStart();
  CSharedCollabObserver::BeginOnlineSave();
}

void EndStart() {
  CSharedCollabObserver::EndOnlineSave();
  EndBrowserReviewStart();
}

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string TextOf(CAgg& answers, const char* key) {
  if (!answers.HasEntryByAtom(A(key))) return {};
  CAgg& entry = answers.EntryByAtom(A(key));
  // An entry of another kind counts as empty, just like a missing key.
  if (entry.GetKind() != kAggText && entry.GetKind() != kAggHostText) return {};
  return ReviewUtf8(CHostText(entry.AsTextString()));
}

// Taken by value because TextOf needs a changeable CAgg; the values below are positional and must
// keep the field order of BrowserReviewAnswers.
BrowserReviewAnswers AnswersOf(CAgg answers) {
  return {TextOf(answers, "folder"),
          {TextOf(answers, "storeKind"), TextOf(answers, "storeSettings")},
          {TextOf(answers, "to"), TextOf(answers, "cc")},
          TextOf(answers, "subject"),
          TextOf(answers, "message")};
}

void Launch(PDDoc doc, const CAgg& answers);

/// How a launch ended, in an idle turn: a refused upload shows the wizard
/// again with the user's answers (while the document is open), else the
/// user hears how the review started and its address opens.
void Ended(PDDoc doc, const CAgg& answers, const BrowserReviewOutcome& outcome) {
  Guarded(0, WarnOnError("start a browser-based review", outcome.address), [&] {
    // The upload ran in the background, so the document may be closed by now; a refusal is then
    // told by the report below.
    const bool open = doc != nullptr && gHost.verdView->DocOfPDDoc(doc) != nullptr;
    if (!outcome.uploadRefusal.empty() && open) {
      CAgg previous;
      CAgg given = answers;
      previous.EntryByAtom(A("state")) = given.EntryByAtom(A("state"));
      previous.EntryByAtom(A("refusal")) = CAgg(ReviewText(outcome.uploadRefusal));
      const CAgg again = RunBrowserReviewWizard(doc, &previous);
      // Without a dictionary there are no new answers, and the start ends here with no report.
      if (again.GetKind() == kAggAtomDict) Launch(doc, again);
      return 0;
    }
    CAgg told;
    const auto put = [&](const char* key, const std::string& text) {
      told.EntryByAtom(A(key)) = CAgg(ReviewText(text));
    };
    put("address", outcome.address);
    put("uploadRefusal", outcome.uploadRefusal);
    put("recordRefusal", outcome.recordRefusal);
    put("inviteRefusal", outcome.inviteRefusal);
    const std::string address = TellBrowserReviewEnded(told);
    if (!address.empty()) QueueURLToOpen(PercentEscapedURL(address));
    return 0;
  });
}

void Launch(PDDoc doc, const CAgg& answers) {
  // The callback runs at a later idle time, after this call has returned, so it holds its own copy
  // of the answers.
  BrowserReviewLaunch::Start(
      doc, AnswersOf(answers),
      [doc, answers](const BrowserReviewOutcome& outcome) { Ended(doc, answers, outcome); });
}

}  // namespace

bool InstallBrowserReview() {
  SetBrowserReviewHooks({.hasRecord = &HasOwnRecord,
                         .beginStart = &BeginStart,
                         .endStart = &EndStart,
                         .openAddress = &QueueURLToOpen,
                         .launch = &Launch});
  // Handed addresses take the queue entry that opens here; QueueURLToOpen could hand them on
  // again.
  CSharedCollabObserver::SetOnlineAddressOpener(&QueueHandedURLToOpen);
  return true;
}

bool RemoveBrowserReview() {
  SetBrowserReviewHooks({});
  CSharedCollabObserver::SetOnlineAddressOpener(nullptr);
  // Dropped launches never call Ended, so none can queue an address after the queue is emptied.
  BrowserReviewLaunch::DropAll();
  return ForgetQueuedURLs();
}

}  // namespace vidadi
