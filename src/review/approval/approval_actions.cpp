#include "review/approval/approval_actions.h"

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "handlers/read_only_vidadi.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/mail/email_collision_warning.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

PDDoc FrontDocument() {
  const VXDoc front = gHost.verdView->GetActiveDoc();
  return front == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(front);
}

constexpr const char* kRespondedKey = "respondedDate";

/// An approval the user still has to decide: an approver who sent the
/// document on has answered (the record keeps when), and its buttons rest.
bool IsApproval(PDDoc doc) {
  if (doc == nullptr) return false;
  const CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  return info != nullptr && info->GetWorkflowType() == WorkflowType::kApproval &&
         !(info->GetDirection() != 0 && info->GetDate(kRespondedKey).has_value());
}

/// The approver's answer went: the record keeps it, so that the copy's own
/// script, run again as the copy opens, does not make it a new approval.
void NoteApproverResponded(PDDoc doc) {
  CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (info == nullptr || info->GetDirection() == 0) return;
  DateTimeRec now{};
  const SXTime time = gHost.sxExtra->NewTime();
  gHost.sxExtra->DateOfTime(time, &now);
  gHost.sxExtra->DestroyTime(time);
  info->SetDate(kRespondedKey, now);
}

/// Calls the library's function on the document's script object with that
/// object as its argument; false when it answered false or is missing.
bool CallApprovalFunction(PDDoc doc, const char* name) {
  const QSHFTObject docObject = QS().DocScriptObject(doc);
  if (docObject == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(docObject);
  QSHFTValue argument = QS().NewObjectValue(engine, docObject);
  const QSHFTObject args = QS().NewArgumentList(engine, &argument, 1);
  const QSHFTValue result = QS().NewValue(engine);
  const bool called = CallScriptMethodForDoc(docObject, doc, name, args, result);
  const bool answer = called && QS().ValueAsBool(result);
  QS().ReleaseValue(result);
  QS().ReleaseObject(args);
  QS().ReleaseValue(argument);
  return answer;
}

/// A button whose library function is missing would do nothing: it stays
/// disabled.
bool HasFunction(PDDoc doc, const char* function) {
  const QSHFTObject docObject = QS().DocScriptObject(doc);
  if (docObject == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(docObject);
  const QSHFTValue key = QS().NewStringValue(engine, function);
  const QSHFTValue value = QS().NewValue(engine);
  const bool found = QS().GetPropertyInto(docObject, key, value) && QS().IsFunction(value);
  QS().ReleaseValue(value);
  QS().ReleaseValue(key);
  return found;
}

void FinishApprovalWorkflow(PDDoc doc) {
  CWorkflowMgr& workflows = CWorkflowMgr::GetInstance();
  if (workflows.FindWorkflowInfo(doc, false) != nullptr) workflows.RemoveWorkflowForDoc(doc, false);
}

/// The comments that are not read-only yet, so that a refused approval can
/// give them back their state.
std::vector<CPDAnnot*> WritableComments(PDDoc doc) {
  std::vector<CPDAnnot*> all;
  AnnotFactory()->ListVidadi(doc, all, 0, false, kFilterAll);
  std::vector<CPDAnnot*> writable;
  for (CPDAnnot* comment : all) {
    CAgg readOnly;
    comment->GetProperty(property_names::gReadOnly.Get(), readOnly);
    if (!readOnly.AsBool()) writable.push_back(comment);
  }
  return writable;
}

}  // namespace

bool IsApprovalButtonEnabled(bool needsNewComment, const char* function) {
  const PDDoc doc = FrontDocument();
  if (!IsApproval(doc) || !HasFunction(doc, function)) return false;
  return !needsNewComment || AnnotFactory()->GetNewAnnotCount(doc) > 0;
}

void ContinueApproval() {
  const PDDoc doc = FrontDocument();
  if (doc != nullptr && CallApprovalFunction(doc, kContinueApproval)) NoteApproverResponded(doc);
}

bool EndApproval() {
  const VXDoc front = gHost.verdView->GetActiveDoc();
  const PDDoc doc = front == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(front);
  if (doc == nullptr) return false;
  const std::vector<CPDAnnot*> writable = WritableComments(doc);
  gHost.verdView->BeginUndoTransaction(front);
  bool approved = false;
  // Marking every comment read-only is the approval's, not a change of others' comments.
  const StNoCollisionWarning marking;
  const std::int32_t error = CatchHostError([&] {
    SetAllVidadiReadOnly(doc, true);
    approved = CallApprovalFunction(doc, kEndApproval);
  });
  if (!approved) {
    // Not approved after all: the comments are as they were, or the user hears which stay
    // read-only.
    TellUserOfHostError("give the comments back their editing when the approval was not completed",
                        DocumentSubject(doc), [&] {
                          for (CPDAnnot* comment : writable)
                            comment->SetProperty(property_names::gReadOnly.Get(), CAgg(false),
                                                 AnnotChange::kRecord);
                        });
  }
  gHost.verdView->EndUndoTransaction(front);
  Reraise(error);
  if (approved) FinishApprovalWorkflow(doc);
  return approved;
}

bool RejectApproval() {
  const PDDoc doc = FrontDocument();
  if (doc == nullptr) return false;
  const bool rejected = CallApprovalFunction(doc, kRejectApproval);
  if (rejected) FinishApprovalWorkflow(doc);
  return rejected;
}

}  // namespace vidadi
