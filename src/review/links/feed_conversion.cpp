#include "review/links/feed_conversion.h"

#include <memory>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/feedui/rss_feed_ui.h"
#include "tracker/rss/rss_object.h"
#include "ui/alerts/alert_builder.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kPollTicks = 30;    // half a second
constexpr std::int32_t kMostPolls = 120;   // a minute
constexpr std::int32_t kFetchedState = 2;  // kept fetched while it waits here
constexpr std::int32_t kFirstFailure = 400;

std::string TempContainer() { return std::string(kSubscriptionRoot) + "Temp"; }

CHostText Filled(StringId id, const std::string& url, const std::string& server) {
  CHostText text(id);
  text.ReplacePlaceholder("{URL}", ReviewText(url));
  text.ReplacePlaceholder("{SERVER}", ReviewText(server));
  return text;
}

void Tell(StringId id, const std::string& url) {
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(Filled(id, url, {}).get()), nullptr,
            kVerdAlertStop, AlertOption::kNone, AlertText::kTaken);
}

bool HasItems(CResourceManager& resources, const std::string& url) {
  CAgg& content = resources.GetContentByURL(url);
  return content.GetKind() == kAggAtomDict && !content.IsEmptyDict();
}

/// A feed fetched for conversion alone, until it is converted or given up.
struct PendingFeed {
  std::string url;
  std::int32_t container = -1;
  std::int32_t id = -1;
  std::int32_t polls = 0;
};

std::unique_ptr<PendingFeed> gPending;

void Forget() {
  if (gPending == nullptr) return;
  CResourceManager* resources = CResourceManager::Get();
  // Taking it out again can fail only with the synchronizer gone: nothing is left to undo then.
  if (resources != nullptr && gPending->id > 0)
    Guarded(0, [&] {
      resources->ReleaseContent(gPending->id);
      if (gPending->container > 0) resources->RemoveResource(gPending->container, gPending->id);
      return 0;
    });
  gPending.reset();
}

void Poll(void*);

void StopPolling() {
  gHost.verdView->UnregisterIdleProc(&Poll, nullptr);
  Forget();
}

void Poll(void*) {
  // An idle procedure must not raise; the user hears of a feed that never came.
  Guarded(0, WarnOnError("follow the conversion of a feed", ""), [] {
    CResourceManager* resources = CResourceManager::Get();
    if (gPending == nullptr || resources == nullptr) {
      StopPolling();
      return 0;
    }
    const std::string url = gPending->url;
    if (HasItems(*resources, url)) {
      const std::int32_t code =
          CatchHostError([&] { FeedUIRegistry::Instance().GetDefaultUI().ConvertToPDF(url, -1); });
      StopPolling();
      if (code != 0) Tell(IDS_INBOX_CONVERT_FAILED, url);
      return 0;
    }
    const std::int32_t status = resources->GetStatus(gPending->id);
    if (++gPending->polls >= kMostPolls || (status >= kFirstFailure && status != 404)) {
      StopPolling();
      Tell(IDS_INBOX_CONVERT_FAILED, url);
    }
    return 0;
  });
}

void Fetch(CResourceManager& resources, const std::string& url) {
  if (resources.GetId(url, true) > 0 && HasItems(resources, url)) {
    FeedUIRegistry::Instance().GetDefaultUI().ConvertToPDF(url, -1);
    return;
  }
  // One conversion waits at a time: a newer link replaces an older one.
  StopPolling();
  auto pending = std::make_unique<PendingFeed>();
  pending->url = url;
  pending->container = resources.CreateRootResource(TempContainer());
  if (pending->container <= 0)
    RaiseHostError(kErrGeneral, "the synchronizer could not make a folder for the feed");
  const std::int32_t known = resources.GetId(url, true);
  pending->id =
      known > 0 ? known : resources.AddResource(pending->container, url, kFetchedState, 0);
  if (pending->id <= 0) RaiseHostError(kErrGeneral, "the synchronizer could not take the feed");
  // A feed the tracker knew stays where it was.
  if (known > 0) pending->container = -1;
  const std::int32_t id = pending->id;
  gPending = std::move(pending);  // from here on StopPolling takes it out again
  resources.LoadContent(id);
  resources.SyncResources(id, false);
  gHost.verdView->RegisterIdleProc(&Poll, nullptr, kPollTicks);
}

}  // namespace

void ConvertFeedAfterAsking(CResourceManager& resources, const std::string& url,
                            const std::string& server) {
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  alert.SetMessage(
      gHost.sxExtra->DuplicateText(Filled(IDS_INBOX_CONVERT_CONFIRM, url, server).get()), true);
  alert.AddButtonWithTextId(1, IDS_OK);
  alert.AddButtonWithTextId(2, IDS_CANCEL);
  if (alert.Show(nullptr) != 1) return;

  // A feed that cannot be reached, or a synchronizer that does not answer, converts nothing.
  if (CatchHostError([&] { Fetch(resources, url); }) != 0) {
    StopPolling();
    Tell(IDS_INBOX_CONVERT_FAILED, url);
  }
}

void CancelFeedConversions() { StopPolling(); }

}  // namespace vidadi
