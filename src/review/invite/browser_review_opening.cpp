#include "review/invite/browser_review_opening.h"

#include <string>

#include "core/host/host_tables.h"
#include "review/collab/browser_review_registration.h"
#include "review/collab/collab_mgr.h"
#include "review/offline/review_script_opening.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

/// Opened from the review's address: in the external window (which shows
/// what a browser hands it, a local file of a folder review too) or from a
/// web server.
bool OpenedFromReviewAddress(PDDoc doc) {
  return gHost.verdView->IsExternalWindowMode() || DocWebAddress(doc).has_value();
}

bool Unrecorded(PDDoc doc) { return !CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, true); }

void RunBrowserReviewScript(PDDoc doc) {
  const std::string script = ReviewScriptOf(doc, kBrowserReviewCopyScript);
  if (script.empty()) return;
  {
    const StBrowserReviewScript running(doc);
    RunReviewScript(doc, script, kBrowserReviewCopyScript);
  }
  // The review is recorded now: its store brings the others' comments in.
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab != nullptr && CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr)
    collab->AttachCommentStore(doc, {.initialize = true});
}

}  // namespace

void OnBrowserReviewCopyOpened(PDDoc doc) {
  if (doc == nullptr || gHost.verdView->DocOfPDDoc(doc) != nullptr) return;
  if (!OpenedFromReviewAddress(doc) || !Unrecorded(doc)) return;
  if (ReviewScriptOf(doc, kBrowserReviewCopyScript).empty()) return;
  WhenDocShown(doc, {.wanted = &Unrecorded, .run = &RunBrowserReviewScript});
}

bool StartBrowserReviewOpening() {
  if (CVXCollabMgr* collab = CVXCollabMgr::Get())
    collab->AddDocOpenHandler(&OnBrowserReviewCopyOpened);
  return true;
}

}  // namespace vidadi
