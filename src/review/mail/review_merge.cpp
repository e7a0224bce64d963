/*
 * Reacts to the opening of a document that some review knows: a returned e-mail copy is offered
 * for merging, and an approval's document has its outcome stored and told. OnReviewDocOpened
 * chooses the branch. The merge branch only schedules work with the collaboration manager, which
 * InstallReviewMerge has given MergeReturnedCopy as its runner; that runner looks the review up
 * again, gets its document open and imports the comments in one batch. The approval branch reduces
 * the authors' states gathered by GetApprovalState to one number. Without a collaboration manager
 * nothing is registered, offered or told.
 */
#include "review/mail/review_merge.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/author_comments.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/mail/approval_opening.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "string_ids.h"
#include "ui/alerts/rich_alert.h"
#include "ui/menus/viewer_documents.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kConfirmMergePref = "confirmEBRMerge";
constexpr const char* kApprovalModel = "ApprovalStatus";
// ApprovalOutcome returns these two numbers and TellApprovalOutcome stores them under
// workflow_state; 0 stands for undecided and is not stored.
constexpr std::int32_t kApproved = 2;
constexpr std::int32_t kRejected = 1;

/// The review's own document: open already, else opened from where the
/// initiator keeps it; null when it cannot be.
PDDoc OpenMaster(CWorkflowInfo& info) {
  if (info.doc() != nullptr) return info.doc();
  const std::optional<std::string> path =
      PathOfFileURL(info.GetString("localPathName").value_or(""));
  if (!path) return nullptr;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr != nullptr) mgr->BeginOpeningMaster();
  PDDoc master = nullptr;
  // The error is held until EndOpeningMaster has run, so the manager's opening state ends on
  // failure too; Reraise then passes the error on to the caller.
  const std::int32_t code =
      CatchHostError([&] { master = gHost.verdView->OpenDocAtPath(path->c_str()); });
  if (mgr != nullptr) mgr->EndOpeningMaster();
  Reraise(code);
  return master;
}

void Alert(PDDoc doc, StringId message, VerdAlertIcon icon) {
  const CHostText text(message);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = doc == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(doc);
  alert.iconType = icon;
  alert.message = text.get();
  alert.buttons[0].shown = 1;
  gHost.verdView->ShowAlert(&alert);
}

// Answers whether to ask, not whether to merge: false makes OfferMerge schedule the merge without
// a question. With no preference manager the user is asked.
bool ConfirmMerge() {
  return !CVXPrefMgr::HasInstance() || CVXPrefMgr::Instance().GetValue(kConfirmMergePref).AsBool();
}

/// The returned copy of an e-mail review: a document of its own that the
/// review's record knows only by its identifier.
void OfferMerge(PDDoc copy, CWorkflowInfo& info) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return;
  // The suppression is ended as soon as it has silenced one opening, so it has to be set again for
  // another.
  if (mgr->IsMergePromptSuppressed(copy)) {
    mgr->EndMergeSuppression(copy);
    return;
  }
  if (info.GetDirection() != 0) {
    // A reviewer cannot merge into a review that is not theirs.
    Alert(copy, IDS_MERGE_CONFIRM_NOT_YET_VIEWER, kVerdAlertNote);
    return;
  }
  if (!ConfirmMerge()) {
    mgr->ScheduleMerge(copy, true);
    return;
  }
  // The description holds only a pointer to this array, so the array must live until the dialog
  // returns, and entryCount must match its length.
  RichAlertEntry entries[] = {{.textId = IDS_MERGE_CONFIRM1}, {.textId = IDS_MERGE_CONFIRM2}};
  RichAlertDesc desc;
  desc.doc = gHost.verdView->DocOfPDDoc(copy);
  desc.kind = 3;
  desc.titleId = IDS_MERGE_CONFIRM_TITLE;
  desc.entries = entries;
  desc.entryCount = 2;
  desc.button1Id = IDS_YES;
  desc.button2Id = IDS_NO_OPEN_THIS_COPY_ONLY;
  if (RunFancyAlertDialog(desc) == kRichAlertOk) mgr->ScheduleMerge(copy, true);
}

void TellApprovalOutcome(PDDoc doc, CWorkflowInfo& info) {
  const std::int32_t outcome = ApprovalOutcome(doc);
  // An undecided approval stops here, leaving the stored state as it was and showing no alert.
  if (outcome == 0) return;
  info.SetInt("workflow_state", outcome);
  Alert(doc, outcome == kApproved ? IDS_APPROVAL_SUCCESS : IDS_APPROVAL_FAILURE, kVerdAlertNote);
}

}  // namespace

// A host error while the review's document is being opened comes back negated and without an
// alert: code 5 is returned as -5.
std::int32_t MergeReturnedCopy(PDDoc copy) {
  if (copy == nullptr) return 0;
  CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(copy, true);
  if (info == nullptr) return 0;
  PDDoc master = nullptr;
  if (const std::int32_t code = CatchHostError([&] { master = OpenMaster(*info); }); code != 0)
    return -code;
  if (master == nullptr) {
    Alert(copy, IDS_IMPORT_FDF_NO_REVIEW_DOC, kVerdAlertStop);
    return 0;
  }
  // The lookup can lead back to the very document passed in; stopping here keeps it from importing
  // its own comments.
  if (master == copy) return 0;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return 0;
  // One step of the review's document: undo takes every merged comment out.
  factory->BeginBatch(master);
  // A failed import is answered as a negative number, so control still reaches EndBatch and the
  // batch opened above is closed. The code is then reported as a positive number on the copy's
  // window, and the negative one is returned.
  const std::int32_t merged = ImportDocComments(master, false, copy);
  const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_IMPORT));
  const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_IMPORT));
  factory->EndBatch(master, undo.get(), redo.get(), false);
  if (merged < 0) ReportErrorCode(gHost.verdView->DocOfPDDoc(copy), -merged);
  return merged;
}

// Answers a dictionary with an "approvers" array, holding an author and a state for each status
// marker, and an overall "state". With no document or no state model the array stays empty and the
// state is None.
CAgg CVXCollabMgr::GetApprovalState(PDDoc doc) {
  CAgg answer;
  answer.AsStringDict();
  CAgg& approvers = answer.EntryByName("approvers");
  approvers.AsArray();
  const SXAtom modelName = gHost.core->InternAtom(kApprovalModel);
  StateModel* model = FindStateModel(modelName);
  const SXAtom approve = gHost.core->InternAtom("Approve");
  const SXAtom reject = gHost.core->InternAtom("Reject");
  const SXAtom none = gHost.core->InternAtom("None");
  // These counts decide the overall state after the loop: 3 markers with 3 approvals give Approve,
  // 2 approvals and 1 rejection give Reject, 2 approvals and 1 None give None.
  std::size_t approved = 0, rejected = 0, markers = 0;
  if (model != nullptr && doc != nullptr) {
    // A document just opened has its first page's comments read now.
    if (CPDAnnotFactory* factory = AnnotFactory()) factory->LoadPageVidadi(doc, 0);
    for (CPDAnnot* marker : FindStatusMarkers(doc, nullptr, modelName)) {
      CHostText author;
      marker->GetTextProperty(gHost.core->InternAtom("author"), author);
      const std::vector<SXAtom> states =
          GetVidadItatesOfAuthor(*model, marker->GetAnnotHandle(), author);
      // Only the first state listed for an author counts. An author without one is entered as
      // None, which keeps the approvals below the number of markers and so prevents an overall
      // Approve.
      const SXAtom state = states.empty() || states.front() == kNullAtom ? none : states.front();
      ++markers;
      if (state == approve) ++approved;
      if (state == reject) ++rejected;
      CAgg entry;
      entry.AsStringDict();
      entry.EntryByName("author") = CAgg(author);
      entry.EntryByName("state") = CAgg(state);
      approvers.AsArray().PushBack(std::move(entry));
    }
  }
  // No approver at all is no approval.
  const SXAtom overall = markers > 0 && approved == markers ? approve
                         : rejected >= 1                    ? reject
                                                            : none;
  answer.EntryByName("state") = CAgg(overall);
  return answer;
}

std::int32_t ApprovalOutcome(PDDoc doc) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return 0;
  CAgg state = mgr->GetApprovalState(doc);
  const SXAtom overall = state.EntryByName("state").AsAtom();
  if (overall == gHost.core->InternAtom("Approve")) return kApproved;
  if (overall == gHost.core->InternAtom("Reject")) return kRejected;
  return 0;
}

void OnReviewDocOpened(PDDoc doc) {
  // The registry is made when the first document opens.
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  // Two lookups tell the cases apart: this one also accepts a match by identifier and must
  // succeed, while the stricter one below must find nothing.
  CWorkflowInfo* followed = registry.FindWorkflowInfo(doc, true);
  if (followed == nullptr) return;
  // A copy that came back: the review knows it only by its identifier.
  if (registry.FindWorkflowInfo(doc, false) != nullptr) return;
  if (followed->GetWorkflowType() == WorkflowType::kEmail) {
    OfferMerge(doc, *followed);
    return;
  }
  // The initiator opens an approval's copy that its last approver sent back.
  if (followed->GetWorkflowType() == WorkflowType::kApproval && followed->GetDirection() == 0)
    TellApprovalOutcome(doc, *followed);
}

// Answers true even when there is no manager; a missing one is not treated as a failed start-up
// step.
bool InstallReviewMerge() {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return true;
  mgr->SetMergeRunner(&MergeReturnedCopy);
  mgr->AddDocOpenHandler(&OnReviewDocOpened);
  mgr->AddDocOpenHandler(&OnApprovalCopyOpened);
  mgr->AddDocOpenHandler(&OnInvitationCopyOpened);
  return true;
}

}  // namespace vidadi
