#include "review/collab/collab_close_query.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"

namespace vidadi {

namespace {

std::int16_t AskBoundStore(VXDoc doc, std::int16_t* mayClose, void*) {
  return Guarded<std::int16_t>(0, ReportToUser, [&]() -> std::int16_t {
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (mgr == nullptr || doc == nullptr) return 0;
    CAsyncVidadItore* store = mgr->HasBoundStore(gHost.verdView->PDDocOfDoc(doc));
    if (store == nullptr) return 0;
    bool handled = false;
    if (!store->QueryClose(handled)) return 0;  // nothing unpublished: nothing asked
    // The review's question publishes or not; it never keeps the window
    // open, also when its script failed.
    if (mayClose != nullptr) *mayClose = 1;
    return 1;
  });
}

bool HostHasCloseQueries() {
  return gHost.verdViewUI.table != nullptr && gHost.verdViewUI->RegisterCloseQuery != nullptr &&
         gHost.verdViewUI->UnregisterCloseQuery != nullptr;
}

}  // namespace

bool InstallCollabCloseQuery() {
  if (!HostHasCloseQueries()) return true;  // an older host closes without asking
  // Without the query a window closes without asking; the step says it failed.
  return Guarded(false, [] {
    gHost.verdViewUI->RegisterCloseQuery(&AskBoundStore, nullptr);
    return true;
  });
}

bool RemoveCollabCloseQuery() {
  if (HostHasCloseQueries()) gHost.verdViewUI->UnregisterCloseQuery(&AskBoundStore, nullptr);
  return true;
}

}  // namespace vidadi
