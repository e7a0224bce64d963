// The workflow registry and saves: a reviewed document saved under a new
// name keeps its review, which moves to the document's new identity.
#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "review/workflow/cabinet_copy.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

using SaveProc = void (*)(PDDoc, const PDDocSaveParams*);

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

const VerdTableHeader* PDModelHeader() { return TableHeaderOf(gHost.pdModel.table); }

}  // namespace

void CWorkflowMgr::InstallSaveHook() {
  // A replaced selector stays replaced for the process: one hook serves
  // every registry made meanwhile.
  static bool installed = false;
  if (installed || !IsPresent(gHost.pdModel)) return;
  installed = gHost.support->ReplaceSelector(PDModelHeader(), kPDModelSaveDocSelector,
                                             ToVerdProc(&OnSaveDocWithParams), gHost.extension, 0);
}

void CWorkflowMgr::OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params) {
  const auto previous =
      FromVerdProc<void(PDDoc, const PDDocSaveParams*)>(gHost.support->CallReplaced(
          PDModelHeader(), kPDModelSaveDocSelector, ToVerdProc(&OnSaveDocWithParams)));
  if (previous == nullptr)
    RaiseHostError(kErrGeneral, "the save operation this one replaced is gone");
  // The registry is read now when nothing asked for it yet: a document
  // opened before may still have a record in the file.
  GetInstance().FollowSave(doc, params, previous);
}

void CWorkflowMgr::FollowSave(PDDoc doc, const PDDocSaveParams* params, SaveProc save) {
  const StWorkflowSuspend suspended(*this);
  CWorkflowInfo* record = FindWorkflowInfo(doc, false);
  const bool copy = params != nullptr && (params->flags & kPDSaveCopy) != 0;
  if (record == nullptr || saveBypass_ != 0 || copy) {
    save(doc, params);
    return;
  }
  const WorkflowType type = record->GetWorkflowType();
  const SXCabinet fields = DuplicateCabinet(record->Entry());
  const auto [proxyPermanent, proxyInstance] = record->GetProxyIDs();
  const std::string sharedID = type == WorkflowType::kShared ? record->GetIDString() : "";
  RemoveWorkflowForDoc(doc, false);

  // The save runs whatever happens here; its error is raised once the
  // record stands again (for the old identity, when nothing was written).
  const std::int32_t saved = CatchHostError([&] { save(doc, params); });
  const std::int32_t followed = CatchHostError([&] {
    int score = 0;
    if (CWorkflowInfo* left = FindWorkflowInfo(doc, true, &score);
        left != nullptr && (score & kMatchIDString) != 0)
      RemoveRecord(*left);
    CWorkflowInfo& moved = AddWorkflowForDoc(doc, type == WorkflowType::kBrowser);
    if (type == WorkflowType::kShared) moved.SetLocalID(sharedID);
    MergeRecordFields(fields, moved.Entry());
    store_.Reindex(moved.key());
    if (type == WorkflowType::kShared) moved.Bind(doc);
    if (!proxyPermanent.empty() || !proxyInstance.empty())
      moved.AddProxy(proxyPermanent, proxyInstance);
    MarkChanged(doc, false);
  });
  Sx().DestroyCabinet(fields);
  Reraise(saved);
  Reraise(followed);
}

}  // namespace vidadi
