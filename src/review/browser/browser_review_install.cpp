#include "review/browser/browser_review_install.h"

#include "commands/comments_menu.h"
#include "core/host/host_error.h"
#include "review/browser/address_keeper.h"
#include "review/browser/browser_review_start.h"
#include "review/instances/shared_collab_observer.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

bool HasOwnRecord(PDDoc doc) {
  return CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr;
}

void BeginStart() {
  BeginBrowserReviewStart();
  CSharedCollabObserver::BeginOnlineSave();
}

void EndStart() {
  CSharedCollabObserver::EndOnlineSave();
  EndBrowserReviewStart();
}

}  // namespace

bool InstallBrowserReview() {
  SetBrowserReviewHooks({.hasRecord = &HasOwnRecord,
                         .beginStart = &BeginStart,
                         .endStart = &EndStart,
                         .openAddress = &QueueURLToOpen});
  CSharedCollabObserver::SetOnlineAddressOpener(&QueueHandedURLToOpen);
  return true;
}

bool RemoveBrowserReview() {
  SetBrowserReviewHooks({});
  CSharedCollabObserver::SetOnlineAddressOpener(nullptr);
  return ForgetQueuedURLs();
}

}  // namespace vidadi
