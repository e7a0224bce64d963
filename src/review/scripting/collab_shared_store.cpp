// The collaboration manager's side of shared reviews: binding the store of
// a shared review to its document and running it.

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/scripting/collab_shared_review.h"
#include "review/shared/shared_comment_store.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

/// Hands the shared stores' comment changes on to the manager's observers.
class SharedStoreForwarder : public CAsyncVidadItore::CObserver {
 public:
  void CommentsChanged(PDDoc doc) override {
    // A store may report a change when there is no manager; the notice is then dropped.
    if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->TellSharedStoreCommentsChanged(doc);
  }
};

// One forwarder serves all shared stores. It keeps no state, as the document comes with each
// notice.
SharedStoreForwarder& Forwarder() {
  static SharedStoreForwarder forwarder;  // outlives every store
  return forwarder;
}

std::string IdentityEmailText() {
  CHostText email;
  // The text is created first, so that the host call below has an object to write into. If that
  // call fails, a warning is given and the address comes back empty.
  email.EnsureText();
  constexpr std::int32_t kEmailField = 3;
  WarnOfHostError("read the identity", "its e-mail address",
                  [&] { gHost.verdView->GetIdentityField(kEmailField, email.get()); });
  return ReviewUtf8(email);
}

/// The review library's consent question; false when the user declined or
/// the question could not be asked.
bool UserConsents(PDDoc doc, const std::string& reviewID, const std::string& source) {
  const QSHFTObject docObject = gHost.qshft->DocScriptObject(doc);
  if (docObject == nullptr) return false;
  const QSHFTContext engine = gHost.qshft->GetEngine(docObject);
  // The script function receives the review ID, the source and the document in this order.
  QSHFTValue arguments[3] = {gHost.qshft->NewStringValue(engine, reviewID.c_str()),
                             gHost.qshft->NewStringValue(engine, source.c_str()),
                             gHost.qshft->NewObjectValue(engine, docObject)};
  const QSHFTObject list = gHost.qshft->NewArgumentList(engine, arguments, 3);
  const QSHFTValue result = gHost.qshft->NewValue(engine);
  const bool called =
      CallScriptMethodForDoc(docObject, doc, "CBSharedReviewSecurityDialog", list, result);
  // The result is read only if the call went through, so a script that fails counts as a refusal.
  const bool yes = called && gHost.qshft->ValueAsBool(result);
  gHost.qshft->ReleaseValue(result);
  gHost.qshft->ReleaseObject(list);
  for (QSHFTValue value : arguments) gHost.qshft->ReleaseValue(value);
  return yes;
}

}  // namespace

CWorkflowInfo* BindSharedReview(PDDoc doc, const std::string& reviewID, const std::string& source,
                                const std::string& driver, bool ui) {
  if (doc == nullptr || !IsSynchronizerEnabled() || source.empty()) return nullptr;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab == nullptr) return nullptr;
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  CWorkflowInfo* record = registry.FindWorkflowInfoByID(reviewID);
  // The old record is reused only if the identity has an e-mail address and the source is the
  // same. With another source, or with no address, the code goes on to the consent question and a
  // new record.
  if (record != nullptr && !IdentityEmailText().empty() &&
      record->GetString("commentSource").value_or("") == source) {
    // A document that already has a store keeps it, and a record of another type is not bound; the
    // record is returned in both cases.
    if (record->GetWorkflowType() == WorkflowType::kShared && !collab->HasStoreForDoc(doc)) {
      record->Bind(doc);
      collab->BindSharedStore(doc, record, {.applyOffered = true});
    }
    return record;
  }
  // Without ui nobody is asked and the new record is made at once.
  if (ui && !UserConsents(doc, reviewID, source)) return record;
  CWorkflowInfo* made = nullptr;
  {
    // The guard covers creating the record and filling in its fields. Its block ends before
    // BindSharedStore, so the store is bound to a complete record after the suspension is over.
    const StWorkflowSuspend suspended(registry);
    made = &registry.AddWorkflowForDoc(doc, false);
    made->SetWorkflowType(WorkflowType::kShared);
    made->SetLocalID(reviewID);
    made->SetCommentSource(source);
    made->SetString("driverURI", driver);
  }
  collab->BindSharedStore(doc, made, {.showStatus = ui, .applyOffered = true});
  return made;
}

void BindSharedReviewOnOpen(PDDoc doc) {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // Runs for each document that opens, so it leaves early unless there is work to do. A document
  // that already has a store is not bound twice.
  if (collab == nullptr || doc == nullptr || collab->HasStoreForDoc(doc)) return;
  if (!IsSynchronizerEnabled()) return;
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (record == nullptr || record->GetWorkflowType() != WorkflowType::kShared) return;
  record->Bind(doc);
  // Errors of the first merge are the store's to show; the document opens.
  WarnOfHostError("open the shared review", DocumentSubject(doc),
                  [&] { collab->BindSharedStore(doc, record, {.applyOffered = true}); });
}

bool StartSharedCollab() {
  if (CVXCollabMgr* collab = CVXCollabMgr::Get())
    collab->AddDocOpenHandler(&BindSharedReviewOnOpen);
  // Success is reported even without a manager, so this init step does not fail; no handler is
  // registered then.
  return true;
}

CAsyncVidadItore* CVXCollabMgr::HasBoundStore(PDDoc doc) const {
  // The cast gives null both when the document has no store and when its store is of another kind,
  // so callers cannot tell the two apart.
  return dynamic_cast<CAsyncVidadItore*>(GetStoreForDoc(doc));
}

CAsyncVidadItore* CVXCollabMgr::BindSharedStore(PDDoc doc, CWorkflowInfo* record,
                                                SharedStatusShown /*status*/) {
  if (doc == nullptr) return nullptr;
  // Binding again is harmless: the store already there is returned and the record passed in is not
  // used.
  if (CAsyncVidadItore* bound = HasBoundStore(doc)) return bound;
  auto made = std::make_unique<CAsyncVidadItore>(doc, record);
  // Ownership moves into BindStore below, so the raw pointer is kept for the calls that follow.
  CAsyncVidadItore* store = made.get();
  // The observer is added before Init, so comment changes during the first merge already reach the
  // manager's observers.
  store->AddObserver(&Forwarder());
  BindStore(doc, std::move(made), StoreAttach{});
  ++busy_;
  ++attachDepth_[doc];
  EnterStoreCall(doc);
  bool initialised = false;
  // A host error is caught as a code, so that the call is left and both counters are lowered
  // before Reraise passes it on. Skipping that would leave the manager marked busy.
  const std::int32_t code = CatchHostError([&] { initialised = store->Init(false); });
  LeaveStoreCall(doc);
  --attachDepth_[doc];
  --busy_;
  // If Init fails, the store stays bound but not initialised, and a later SyncSharedStore that
  // asks for an update tries Init again.
  if (initialised) store->SetInitialised(true);
  Reraise(code);
  return store;
}

void CVXCollabMgr::SyncSharedStore(PDDoc doc, CommentSync way) {
  CAsyncVidadItore* store = HasBoundStore(doc);
  if (store == nullptr) return;
  ++busy_;
  EnterStoreCall(doc);
  const std::int32_t code = CatchHostError([&] {
    // An update on a store that never initialised runs Init in place of Sync. The observers are
    // told afterwards, even when Init returned false.
    if (!store->initialised() && way.update) {
      if (store->Init(false)) store->SetInitialised(true);
      Tell([&](CVXCollabMgrObserver& observer) { observer.OnCommentsSynchronized(doc); });
    } else {
      store->Sync(way.publish, way.update);
    }
  });
  LeaveStoreCall(doc);
  --busy_;
  Reraise(code);
}

void CVXCollabMgr::TellSharedStoreCommentsChanged(PDDoc doc) {
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnSharedStoreCommentsChanged(doc); });
}

}  // namespace vidadi
