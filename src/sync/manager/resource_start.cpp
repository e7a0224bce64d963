// What the resource manager does around the start of the program: it
// contacts the synchronizer soon after start-up when scripts or icons were
// cached before (so feed panels and icons are there at once), makes its
// first-run check, and after every connect subscribes the resources the
// preferences say must always be there.
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/runtime/pr_exception.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

CResourceManager::SharedReviewTest gSharedReviewTest = nullptr;

constexpr std::int32_t kStartDelayTicks = 10;
constexpr std::int32_t kStateRequest = 2;

/// Runs a manager step from the event loop; nothing when the manager went
/// meanwhile, and no error of ours reaches the host.
template <void (*Step)(CResourceManager&)>
void Later(void*) {
  // The step runs again at the next start or use.
  Guarded(false, WarnOnError("start the resource synchronizer", ""), [] {
    try {
      if (CResourceManager* manager = CResourceManager::Get()) Step(*manager);
    } catch (const PRException&) {
      // the synchronizer could not be reached: the next use tries again
    }
    return true;
  });
}

void ConnectNow(CResourceManager& manager) { manager.EnsureConnected(); }

void FirstRun(CResourceManager& manager) {
  if (gHost.verdView->GetPrefBool("Collab", "DidPerformSynchRunOnce", false)) return;
  // A shared review the user takes part in has comment feeds to bring in:
  // then the synchronizer is started now rather than at first use.
  const bool sharedReview = gSharedReviewTest != nullptr && gSharedReviewTest();
  gHost.verdViewUI->SetPrefBool("Collab", "DidPerformSynchRunOnce", true);
  if (sharedReview) manager.EnsureConnected();
}

/// Posts the step from the delayed call, as the host's event loop runs it.
template <void (*Step)(CResourceManager&)>
void AfterDelay(void*) {
  gHost.verdViewUI->PostDeferredCall(&Later<Step>, nullptr);
}

std::string TextMember(CAgg& dict, const char* key) {
  if (!dict.HasEntryByName(key)) return {};
  return feeds::Utf8(dict.EntryByName(key));
}

std::int32_t IntMember(CAgg& dict, const char* key) {
  if (!dict.HasEntryByName(key)) return 0;
  CAgg copy = dict.EntryByName(key);
  return copy.AsInt();
}

}  // namespace

void CResourceManager::SetSharedReviewTest(SharedReviewTest test) { gSharedReviewTest = test; }

void CResourceManager::ScheduleStartSteps() {
  if (!gHost.verdView || !gHost.verdViewUI) return;
  if (gHost.verdView->GetPrefBool("VXTracker", "LoadOnStart", false))
    gHost.verdViewUI->CallAfterDelay(&AfterDelay<&ConnectNow>, nullptr, kStartDelayTicks);
  if (!gHost.verdView->GetPrefBool("Collab", "DidPerformSynchRunOnce", false))
    gHost.verdViewUI->CallAfterDelay(&AfterDelay<&FirstRun>, nullptr, kStartDelayTicks);
}

void CResourceManager::NoteLoadOnStart() {
  if (loadOnStart_) return;
  loadOnStart_ = true;
  if (gHost.verdViewUI) gHost.verdViewUI->SetPrefBool("VXTracker", "LoadOnStart", true);
}

void CResourceManager::SaveStartPreference() {
  if (gHost.verdViewUI) gHost.verdViewUI->SetPrefBool("VXTracker", "LoadOnStart", loadOnStart_);
}

void CResourceManager::RegisterRequiredResources() {
  if (!gHost.verdView || !gHost.sxExtra) return;
  CAgg required;
  // No stored list of required resources is the same as an empty one.
  const bool present = Guarded(false, WarnOnError("read the required resources", ""), [&] {
    const SXCabinet cabinet = gHost.verdView->GetPrefCabinet("VXTracker", "Required");
    if (cabinet == nullptr) return false;
    required.AssignCabinet(cabinet);
    gHost.sxExtra->DestroyCabinet(cabinet);
    return true;
  });
  if (!present || required.GetKind() != kAggArray) return;
  for (CAgg& entry : required.AsArray()) {
    if (entry.GetKind() != kAggStringDict && entry.GetKind() != kAggAtomDict) continue;
    const std::string parent = TextMember(entry, "ParentURI");
    const std::string resource = TextMember(entry, "ResourceURI");
    if (parent.empty() || resource.empty()) continue;
    const std::int32_t root = CreateRootResource(parent);
    if (root != -1) AddResource(root, resource, kStateRequest, IntMember(entry, "Flags"));
  }
}

bool IsSynchronizerEnabled() {
  const CResourceManager* manager = CResourceManager::Get();
  return manager != nullptr && manager->needSynchronizer();
}

}  // namespace vidadi
