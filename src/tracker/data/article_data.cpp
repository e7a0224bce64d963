// Articles: one item of a feed.
#include "core/agg/agg.h"
#include "core/files/local_urls.h"
#include "core/icons/state_icons.h"
#include "sync/manager/resource_manager.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

namespace {

std::string ItemURLOf(CResourceManager& manager, const std::string& feedURL, std::int32_t index) {
  return ArticleURL(feedURL, manager.GetItemContentByURL(feedURL, index), index);
}

}  // namespace

CArticleData::CArticleData(CVXTracker& tracker, const std::string& feedURL, std::int32_t index,
                           const std::string& feedUIKey, VXTreeNode node)
    : CTrackerData(tracker, ItemURLOf(tracker.manager(), feedURL, index), node, -1),
      feedURL_(feedURL),
      index_(index) {
  feedUIKey_ = feedUIKey;
  Load();
}

CArticleData::~CArticleData() { Unload(); }

void CArticleData::LoadDependency(const std::string& url) {
  if (url.empty() || IsLocalOrUrnUrl(url)) return;
  const std::int32_t id = manager().GetId(url, false);
  if (id == -1) return;
  manager().LoadContent(id);
  loaded_.push_back(id);
}

void CArticleData::Load() {
  const std::int32_t id = GetResourceId();
  if (id == -1) return;
  subfeedURL_ = manager().GetSubfeedURL(id, index_);
  if (!subfeedURL_.empty()) {
    Register(subfeedURL_);
    LoadDependency(subfeedURL_);
  }
  iconURL_ = manager().GetIconURL(id, index_);
  if (!iconURL_.empty()) Register(iconURL_);
  const std::string key = manager().GetFeedUIURL(id, index_);
  if (!key.empty()) {
    feedUIKey_ = key;
    LoadDependency(key);
  }
  Register(feedUIKey_);
  channelKey_ = manager().GetFeedUIURL(id, -1);
  if (!channelKey_.empty()) {
    Register(channelKey_);
    LoadDependency(channelKey_);
  }
  enclosures_ = manager().GetItemAttachmentIds(id, index_);
  highlight_ = feed_access::ExtensionBool(manager().GetItemContentByURL(feedURL_, index_),
                                          feed_access::InboxKey("highlight"), false);
}

void CArticleData::Unload() {
  for (const std::int32_t id : loaded_) manager().ReleaseContent(id);
  loaded_.clear();
  if (!channelKey_.empty()) Unregister(channelKey_);
  Unregister(feedUIKey_);
  if (!subfeedURL_.empty()) Unregister(subfeedURL_);
  if (!iconURL_.empty()) Unregister(iconURL_);
}

void CArticleData::Reload(const std::string& /*text*/) { tracker().QueueResource(feedURL_); }

CRSSFeedUI& CArticleData::GetFeedUI() {
  FeedUIRegistry& registry = FeedUIRegistry::Instance();
  CRSSFeedUI& own = registry.Get(feedUIKey_);
  if (!feedUIKey_.empty() && &own == &registry.GetDefaultUI()) return registry.Get(channelKey_);
  return own;
}

std::string CArticleData::GetTitle() { return GetFeedUI().GetItemTitle(feedURL_, index_); }

std::string CArticleData::GetHelpText() { return GetFeedUI().GetItemTip(feedURL_, index_); }

VerdIcon CArticleData::GetIcon() {
  if (!iconURL_.empty())
    if (VerdIcon icon = manager().GetURLIcon(iconURL_)) return icon;
  return GetCachedIcon(IsRead() ? "C_NoIconAvail_Md_N.png" : "C_NoIconUnreadAvail_Md_N.png");
}

bool CArticleData::IsRead() {
  if (GetResourceId() == -1) return true;
  if (!GetFeedUI().ShouldMarkUnread(manager().GetContentByURL(feedURL_))) return true;
  return manager().IsItemRead(GetResourceId(), index_);
}

bool CArticleData::CanSelect() {
  return GetFeedUI().CanSelectItem(tracker().RootId(), feedURL_, index_);
}

bool CArticleData::IsAvailable() { return manager().IsCached(GetResourceId()); }

void CArticleData::Show(bool selected) {
  CRSSFeedUI& ui = GetFeedUI();
  if (selected && GetResourceId() != -1 &&
      ui.ShouldMarkUnread(manager().GetContentByURL(feedURL_)) &&
      !manager().IsItemRead(GetResourceId(), index_))
    manager().MarkItemRead(GetResourceId(), index_, true);
  ui.OnSelectItem(tracker().RootId(), feedURL_, index_, selected);
}

bool CArticleData::CanOpen() { return GetFeedUI().HasLink(feedURL_, index_); }

void CArticleData::Open() { GetFeedUI().OnActivateItem(feedURL_, index_); }

bool CArticleData::CanRemove() {
  return GetFeedUI().CanDeleteItem(tracker().RootId(), feedURL_, index_);
}

bool CArticleData::Remove() {
  return GetFeedUI().OnDeleteItem(tracker().RootId(), feedURL_, index_);
}

VerdMenu CArticleData::GetContextMenu() {
  CRSSFeedUI& ui = GetFeedUI();
  ui.BindFeedItem(feedURL_, index_);
  ui.SetParentId(tracker().RootId());
  return ui.GetItemContextMenu();
}

void CArticleData::PreparePanel() {
  for (CTrackerData* up = GetParent(); up != nullptr; up = up->GetParent())
    if (up->GetKind() == TrackerKind::kResource) return up->PreparePanel();
}

}  // namespace vidadi
