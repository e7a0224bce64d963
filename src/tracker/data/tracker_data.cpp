#include "tracker/data/tracker_data.h"

#include "core/agg/agg.h"
#include "core/icons/state_icons.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

std::string ArticleURL(const std::string& feedURL, CAgg& item, std::int32_t index) {
  std::string guid = feed_access::Text(item, "Guid");
  std::erase(guid, '#');
  return feedURL + "#" + (guid.empty() ? std::to_string(index) : guid);
}

CTrackerData::CTrackerData(CVXTracker& tracker, std::string url, VXTreeNode node,
                           std::int32_t rootId)
    : tracker_(tracker),
      manager_(tracker.manager()),
      url_(std::move(url)),
      node_(node),
      resourceId_(url_.empty() ? -1 : manager_.GetId(url_.substr(0, url_.find('#')), true)),
      rootId_(rootId) {}

CTrackerData::~CTrackerData() = default;

void CTrackerData::Reload(const std::string& text) {
  Unload();
  Load();
  tracker_.QueueResource(text);
}

CRSSFeedUI& CTrackerData::GetFeedUI() { return FeedUIRegistry::Instance().Get(feedUIKey_); }

bool CTrackerData::ShowInPane(VXView pane) {
  CRSSFeedUI& ui = GetFeedUI();
  ui.SetDestinationFolder(tracker_.tempFolder());
  PreparePanel();
  return ui.Attach(pane);
}

CTrackerData* CTrackerData::GetParent() const {
  const VXTreeViewSuite* suite = GetTreeViewSuite();
  const VXView tree = tracker_.TreeView();
  if (suite == nullptr || tree == nullptr) return nullptr;
  const VXTreeNode parent = suite->GetRelatedNode(tree, kVXTreeParent, node_);
  return parent == nullptr ? nullptr : tracker_.ItemOf(parent);
}

bool CTrackerData::ChildrenPending() const {
  const VXTreeViewSuite* suite = GetTreeViewSuite();
  const VXView tree = tracker_.TreeView();
  return suite == nullptr || tree == nullptr || suite->AreChildrenPending(tree, node_);
}

std::optional<std::int32_t> CTrackerData::ChildrenUnreadCount() const {
  if (ChildrenPending()) return std::nullopt;
  const VXTreeViewSuite* suite = GetTreeViewSuite();
  const VXView tree = tracker_.TreeView();
  VXTreeNode child = suite->GetRelatedNode(tree, kVXTreeFirstChild, node_);
  if (child == nullptr) return std::nullopt;
  std::int32_t unread = 0;
  for (; child != nullptr; child = suite->GetRelatedNode(tree, kVXTreeNextSibling, child))
    if (CTrackerData* item = tracker_.ItemOf(child)) unread += item->GetUnreadCount();
  return unread;
}

std::vector<std::string> CTrackerData::GetGroupPath() const {
  std::vector<std::string> path;
  const CTrackerData* at = GetKind() == TrackerKind::kGroup ? this : GetParent();
  while (at != nullptr && at->GetKind() == TrackerKind::kGroup) {
    path.push_back(static_cast<const CGroupData*>(at)->group());
    at = at->GetParent();
  }
  return path;
}

void CTrackerData::Register(const std::string& text) { tracker_.RegisterItem(text, this); }

void CTrackerData::Unregister(const std::string& text) { tracker_.UnregisterItem(text, this); }

// ---- groups ----

CGroupData::CGroupData(CVXTracker& tracker, const std::string& feedURL,
                       const std::string& feedUIKey, VXTreeNode node, std::string group)
    : CTrackerData(tracker, feedURL, node, -1), group_(std::move(group)) {
  feedUIKey_ = feedUIKey;
}

std::string CGroupData::GetHelpText() { return GetFeedUI().GetGroupTip(GetURL(), group_); }

VerdIcon CGroupData::GetIcon() { return GetCachedIcon("C_Folder_Md_N.png"); }

bool CGroupData::CanSelect() {
  return GetFeedUI().CanSelectGroup(tracker().RootId(), GetURL(), group_);
}

void CGroupData::Show(bool selected) {
  GetFeedUI().OnSelectGroup(tracker().RootId(), GetURL(), group_, selected);
}

void CGroupData::Open() { GetFeedUI().OnActivateGroup(GetURL(), group_); }

bool CGroupData::CanRemove() {
  return GetFeedUI().CanDeleteGroup(tracker().RootId(), GetURL(), group_);
}

bool CGroupData::Remove() {
  return GetFeedUI().OnDeleteGroup(tracker().RootId(), GetURL(), group_);
}

VerdMenu CGroupData::GetContextMenu() {
  CRSSFeedUI& ui = GetFeedUI();
  ui.BindFeedGroup(GetURL(), group_);
  ui.SetParentId(tracker().RootId());
  return ui.GetGroupContextMenu();
}

}  // namespace vidadi
