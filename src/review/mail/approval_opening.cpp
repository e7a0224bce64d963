#include "review/mail/approval_opening.h"

#include "review/mail/approval_copy.h"
#include "review/offline/review_script_opening.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

bool Unrecorded(PDDoc doc) { return !CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, true); }

void RunApprovalScript(PDDoc doc) {
  if (const std::string script = ApprovalScriptOf(doc); !script.empty())
    RunReviewScript(doc, script, kApprovalScriptName);
}

void RunInvitationScript(PDDoc doc) {
  if (const std::string script = ReviewScriptOf(doc, kEmailReviewScriptName); !script.empty())
    RunReviewScript(doc, script, kEmailReviewScriptName);
}

}  // namespace

std::string ApprovalScriptOf(PDDoc doc) { return ReviewScriptOf(doc, kApprovalScriptName); }

void OnApprovalCopyOpened(PDDoc doc) {
  if (doc == nullptr || gHost.verdView->DocOfPDDoc(doc) != nullptr || !Unrecorded(doc)) return;
  if (ApprovalScriptOf(doc).empty()) return;
  WhenDocShown(doc, {.wanted = &Unrecorded, .run = &RunApprovalScript});
}

}  // namespace vidadi

namespace vidadi {

void OnInvitationCopyOpened(PDDoc doc) {
  if (doc == nullptr || !Unrecorded(doc)) return;
  if (ReviewScriptOf(doc, kEmailReviewScriptName).empty()) return;
  // A window shows it already: its script records the review now.
  if (gHost.verdView->DocOfPDDoc(doc) != nullptr) {
    RunInvitationScript(doc);
    return;
  }
  WhenDocShown(doc, {.wanted = &Unrecorded, .run = &RunInvitationScript});
}

}  // namespace vidadi
