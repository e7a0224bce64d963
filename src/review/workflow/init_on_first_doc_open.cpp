#include "review/workflow/init_on_first_doc_open.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

CInitOnFirstDocOpen* gModule = nullptr;

}  // namespace

CInitOnFirstDocOpen::~CInitOnFirstDocOpen() { StopListening(); }

bool CInitOnFirstDocOpen::Init() {
  opened_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocDidOpen));
  gHost.verdView->RegisterNotification(VerdNotification::kDocDidOpen, gHost.extension, opened_,
                                       this);
  return true;
}

void CInitOnFirstDocOpen::OnDocDidOpen(const VerdNotice* notice, void* data) {
  auto& module = *static_cast<CInitOnFirstDocOpen*>(data);
  // A host callback: no error may leave it. A registry that cannot be made
  // now is made by the first client that asks.
  Guarded(false, [&] {
    const bool made = CWorkflowMgr::HasInstance();
    CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
    // A registry made just now missed this opening; one made before heard it.
    if (!made && notice->document != nullptr) registry.OnDocOpened(notice->document);
    return true;
  });
  module.StopListening();
}

void CInitOnFirstDocOpen::StopListening() {
  if (opened_ == nullptr) return;
  // Stopping has no one to tell; the registration goes with the host's end.
  Guarded(false, [&] {
    gHost.verdView->UnregisterNotification(VerdNotification::kDocDidOpen, gHost.extension, opened_,
                                           this);
    return true;
  });
  opened_ = nullptr;
}

bool CreateInitOnFirstDocOpen() {
  if (gModule == nullptr) gModule = new CInitOnFirstDocOpen;
  return true;
}

void DestroyInitOnFirstDocOpen() {
  delete gModule;
  gModule = nullptr;
}

}  // namespace vidadi
