#include "review/workflow/init_on_first_doc_open.h"

#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

CInitOnFirstDocOpen* gModule = nullptr;

}  // namespace

void CInitOnFirstDocOpen::OnFirstDocOpened(PDDoc doc) {
  // A registry that cannot be made now is made by the first client that asks.
  const bool made = CWorkflowMgr::HasInstance();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  // A registry made just now missed this opening; one made before heard it.
  if (!made && doc != nullptr) registry.OnDocOpened(doc);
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
