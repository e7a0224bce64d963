// Subscribed feeds, and feeds whose items are feeds.
#include "core/agg/agg.h"
#include "core/icons/state_icons.h"
#include "sync/manager/resource_manager.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

namespace {
constexpr const char* kFeedIcon = "A_SubscriptionsTracker_Lg_N.png";
}  // namespace

CResourceData::CResourceData(CVXTracker& tracker, std::int32_t rootId, const std::string& url,
                             VXTreeNode node)
    : CTrackerData(tracker, url, node, rootId) {
  Load();
}

CResourceData::~CResourceData() { Unload(); }

void CResourceData::Load() {
  const std::int32_t id = GetResourceId();
  iconURL_ = id == -1 ? std::string() : manager().GetIconURL(id, -1);
  if (!iconURL_.empty()) Register(iconURL_);
  const std::string key = id == -1 ? std::string() : manager().GetFeedUIURL(id, -1);
  if (!key.empty()) {
    feedUIKey_ = key;
    Register(feedUIKey_);
  }
  supplements_.clear();
  if (id != -1) manager().GetSupplementURLs(id, supplements_);
  Register(GetURL());
}

void CResourceData::Unload() {
  Unregister(GetURL());
  if (!iconURL_.empty()) Unregister(iconURL_);
  if (!feedUIKey_.empty()) Unregister(feedUIKey_);
  supplements_.clear();
}

std::string CResourceData::GetTitle() {
  std::string title = GetFeedUI().GetFeedTitle(GetURL());
  const std::int32_t unread = GetUnreadCount();
  if (unread > 0) title += " (" + std::to_string(unread) + ")";
  return title;
}

std::string CResourceData::GetHelpText() { return GetFeedUI().GetFeedTip(GetURL()); }

VerdIcon CResourceData::GetIcon() {
  if (!iconURL_.empty())
    if (VerdIcon icon = manager().GetURLIcon(iconURL_)) return icon;
  return GetCachedIcon(kFeedIcon);
}

std::int32_t CResourceData::GetUnreadCount() {
  if (GetResourceId() == -1) return 0;
  if (!GetFeedUI().ShouldMarkUnread(manager().GetContentByURL(GetURL()))) return 0;
  if (ChildrenPending()) return tracker().UnreadCount(GetResourceId());
  return ChildrenUnreadCount().value_or(0);
}

bool CResourceData::CanSelect() { return GetFeedUI().CanSelectFeed(tracker().RootId(), GetURL()); }

bool CResourceData::IsAvailable() { return manager().IsCached(GetResourceId()); }

void CResourceData::NotifySelected(bool selected) {
  GetFeedUI().WillSelectFeed(tracker().RootId(), GetURL(), selected);
}

void CResourceData::Show(bool selected) {
  GetFeedUI().OnSelectFeed(tracker().RootId(), GetURL(), selected);
}

bool CResourceData::CanOpen() { return GetFeedUI().FeedHasLink(GetURL()); }

void CResourceData::Open() { GetFeedUI().OnActivateFeed(GetURL()); }

bool CResourceData::CanRemove() { return GetFeedUI().CanDeleteFeed(tracker().RootId(), GetURL()); }

bool CResourceData::Remove() {
  if (GetRootId() == -1 || GetResourceId() == -1) return false;
  CRSSFeedUI& ui = GetFeedUI();
  ui.BindFeedItem(GetURL(), -1);
  ui.SetParentId(tracker().RootId());
  return ui.ConfirmAndDeleteFeed();
}

VerdMenu CResourceData::GetContextMenu() {
  CRSSFeedUI& ui = GetFeedUI();
  ui.BindFeedItem(GetURL(), -1);
  ui.SetParentId(tracker().RootId());
  return ui.GetFeedContextMenu();
}

void CResourceData::PreparePanel() { GetFeedUI().SetSupplementFiles(supplements_); }

// ---- feeds of feeds ----

std::string CAggregatedResourceData::GetTitle() { return GetFeedUI().GetFeedTitle(GetURL()); }

VerdIcon CAggregatedResourceData::GetIcon() { return GetCachedIcon("C_Folder_Md_N.png"); }

}  // namespace vidadi
