// The collaboration manager's side of shared reviews: binding the store of
// a shared review to its document and running it.

#include "collab_mgr.h"
#include "host_error.h"
#include "shared_comment_store.h"
#include "workflow_info.h"

namespace vidadi {

namespace {

/// Hands the shared stores' comment changes on to the manager's observers.
class SharedStoreForwarder : public CAsyncVidadItore::CObserver {
 public:
  void CommentsChanged(PDDoc doc) override {
    if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->TellSharedStoreCommentsChanged(doc);
  }
};

SharedStoreForwarder& Forwarder() {
  static SharedStoreForwarder forwarder;  // outlives every store
  return forwarder;
}

}  // namespace

// Null covers both no store and a store of another kind, so callers can treat the two alike.
CAsyncVidadItore* CVXCollabMgr::HasBoundStore(PDDoc doc) const {
  return dynamic_cast<CAsyncVidadItore*>(GetStoreForDoc(doc));
}

CAsyncVidadItore* CVXCollabMgr::BindSharedStore(PDDoc doc, CWorkflowInfo* record,
                                                bool /*showStatus*/, bool /*statusApply*/) {
  if (doc == nullptr) return nullptr;
  if (CAsyncVidadItore* bound = HasBoundStore(doc)) return bound;
  auto made = std::make_unique<CAsyncVidadItore>(doc, record);
  CAsyncVidadItore* store = made.get();
  store->AddObserver(&Forwarder());
  // The store is bound before Init runs, so that code reached from Init can already find it
  // through HasBoundStore.
  BindStore(doc, std::move(made), false, false);
  ++busy_;
  ++attachDepth_[doc];
  EnterStoreCall(doc);
  bool initialised = false;
  // A host error is held back as a code until the store call and both counters are undone. It is
  // raised again at the end, and the store then stays bound but not marked initialised.
  const std::int32_t code = CatchHostError([&] { initialised = store->Init(false); });
  LeaveStoreCall(doc);
  --attachDepth_[doc];
  --busy_;
  if (initialised) store->SetInitialised(true);
  Reraise(code);
  return store;
}

void CVXCollabMgr::SyncSharedStore(PDDoc doc, bool update, bool publish) {
  CAsyncVidadItore* store = HasBoundStore(doc);
  if (store == nullptr) return;
  ++busy_;
  EnterStoreCall(doc);
  const std::int32_t code = CatchHostError([&] {
    // A bound store whose Init did not succeed is tried again here instead of being synchronised.
    // Observers are told whatever Init answers, but not when it raises.
    if (!store->initialised() && update) {
      if (store->Init(false)) store->SetInitialised(true);
      Tell([&](CVXCollabMgrObserver& observer) { observer.OnCommentsSynchronized(doc); });
    } else {
      // Sync takes publish first, the reverse of this method's own parameter order.
      store->Sync(publish, update);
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
