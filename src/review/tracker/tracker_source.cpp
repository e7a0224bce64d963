#include "review/tracker/tracker_source.h"

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/tracker_records.h"

namespace vidadi {

namespace review_keys {

std::string Inbox(const char* name) { return std::string(kInbox) + ":" + name; }
std::string Reviews(const char* name) { return std::string(kReviews) + ":" + name; }

void SetText(CAgg& dict, const char* atomKey, const std::string& utf8) {
  if (dict.GetKind() != kAggAtomDict) dict.ConvertTo(kAggAtomDict);
  CachedAtom key(atomKey);
  feeds::SetText(dict, key, utf8);
}

CAgg& Extension(CAgg& dict) {
  if (dict.GetKind() != kAggAtomDict) dict.ConvertTo(kAggAtomDict);
  CAgg& extension = dict.EntryByAtom(feed_keys::kExtension.Get());
  if (extension.GetKind() != kAggStringDict) extension.ConvertTo(kAggStringDict);
  return extension;
}

void SetExtension(CAgg& dict, const std::string& key, CAgg value) {
  Extension(dict).EntryByName(key.c_str()) = std::move(value);
}

void SetExtensionText(CAgg& dict, const std::string& key, const std::string& utf8) {
  SetExtension(dict, key, feeds::Utf8Value(utf8));
}

}  // namespace review_keys

CTrackerSource::CTrackerSource(std::string parentURN, std::string feedURN, StringId title,
                               StringId description, std::string iconURL)
    : parentURN_(std::move(parentURN)),
      feedURN_(std::move(feedURN)),
      title_(title),
      description_(description),
      iconURL_(std::move(iconURL)) {}

void CTrackerSource::Register() {
  tracker_module::RegisterSource({parentURN_, feedURN_,
                                  [](std::int32_t event, void* client) {
                                    static_cast<CTrackerSource*>(client)->HandleEvent(event);
                                  },
                                  this});
}

void CTrackerSource::HandleEvent(std::int32_t event) {
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr) return;
  if (event == kTrackerEventResolve) {
    // The open window made the container's root when it placed this source.
    parentId_ = tracker_module::ContainerRootId(parentURN_);
    feedId_ = manager->GetId(feedURN_, true);
  } else if (event == kTrackerEventPublish) {
    Publish();
  }
}

void CTrackerSource::Publish() {
  if (feedId_ == -1) return;
  CAgg feed;
  feed.ConvertTo(kAggAtomDict);
  BuildFeed(feed);
  tracker_module::SetFeedContent(feedId_, std::move(feed));
}

void CTrackerSource::SetTitles(CAgg& feed) const {
  review_keys::SetText(feed, "Title", TrackerText(title_));
  review_keys::SetText(feed, "Description", TrackerText(description_));
}

}  // namespace vidadi
