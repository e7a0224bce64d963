// Building the tree of the current container from the resource manager,
// and following its changes: one feed's node is rebuilt where it stood.
#include <algorithm>
#include <map>
#include <set>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/files/local_urls.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/wire/transfer_status.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

namespace {

// The order is stored under this section and key as one dictionary for all containers: the root id
// in decimal maps to an array of feed ids, so root 12 with feeds 7 and 3 is "12" -> [7, 3].
// ReadOrder and SaveOrder must agree on this shape.
constexpr const char* kPrefSection = "VXTracker";
constexpr const char* kOrderKey = "Containers";
// Resource types (the resource manager's): feeds of their own content and
// read feeds, feeds of feeds.
constexpr std::int32_t kTypeUnknown = 0;
// Selects CAggregatedResourceData in CreateResourceNode. Types 4, 5 and 11 get CResourceData
// there, and other types get no node.
constexpr std::int32_t kTypeAggregate = 6;
// Treated like status 0 in AddResourceNode: a resource of known type still gets its normal node,
// while one of unknown type goes the way of failed resources.
constexpr std::int32_t kStatusPending = 1500;
/// Up to this many feeds in a container show their articles at once; with
/// more, a feed's articles are made when it is first opened, so a long
/// list costs what its feed rows cost.
constexpr std::size_t kOpenFeeds = 25;

// The range takes in the redirects and "not modified" (304) as well as the 2xx codes, so a feed
// answered with 304 keeps its normal row.
bool IsSuccess(std::int32_t status) { return status >= 200 && status <= 399; }

// The extension keys asked of every feed and article, made once.
const std::string& HiddenIfEmptyKey() {
  static const std::string key = feed_access::InboxKey("hiddenIfEmpty");
  return key;
}
const std::string& HiddenKey() {
  static const std::string key = feed_access::InboxKey("hidden");
  return key;
}

const VXTreeViewSuite& Tree() { return *GetTreeViewSuite(); }

/// Guards the suppress-expand flag while the tracker expands nodes itself.
class StExpanding {
 public:
  // Keeps the former value instead of assuming false, so a guard made inside another leaves the
  // flag set until the outer one ends.
  explicit StExpanding(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~StExpanding() { flag_ = old_; }
  StExpanding(const StExpanding&) = delete;
  StExpanding& operator=(const StExpanding&) = delete;

 private:
  bool& flag_;
  bool old_;
};

/// One batch of tree changes, drawn once at its end.
class StTreeUpdate {
 public:
  // These pairs nest: Rebuild holds one while each AddResourceNode makes its own on the same tree.
  explicit StTreeUpdate(VXView tree) : tree_(tree) { Tree().BeginUpdate(tree_); }
  ~StTreeUpdate() {
    // A destructor must not raise; the tree repaints at its next update.
    Guarded(0, WarnOnError("let go of the Review Tracker's tree", ""), [&] {
      Tree().EndUpdate(tree_);
      return 0;
    });
  }
  StTreeUpdate(const StTreeUpdate&) = delete;
  StTreeUpdate& operator=(const StTreeUpdate&) = delete;

 private:
  VXView tree_;
};

}  // namespace

// Gives an empty list when nothing is saved or the stored value has another shape, and skips
// entries that are not integers. The ids may be stale or repeated; Rebuild sorts that out.
std::vector<std::int32_t> CVXTracker::ReadOrder(std::int32_t rootId) {
  std::vector<std::int32_t> ids;
  SXCabinet cabinet = gHost.verdView->GetPrefCabinet(kPrefSection, kOrderKey);
  if (cabinet == nullptr || rootId < 0) return ids;
  CAgg order;
  order.AssignCabinet(cabinet);
  gHost.sxExtra->DestroyCabinet(cabinet);
  const std::string key = std::to_string(rootId);
  if (order.GetKind() != kAggStringDict || !order.HasEntryByName(key.c_str())) return ids;
  CAgg& list = order.EntryByName(key.c_str());
  if (list.GetKind() != kAggArray) return ids;
  for (std::size_t i = 0; i < list.AsArray().size(); ++i)
    if (CAgg& id = list.AsArray()[i]; id.GetKind() == kAggInt) ids.push_back(id.AsInt());
  return ids;
}

// Reads the whole dictionary, replaces the entry of this root and writes everything back, so the
// orders of other containers survive.
void CVXTracker::SaveOrder(std::int32_t rootId, const std::vector<std::int32_t>& ids) {
  if (rootId < 0) return;
  CAgg order;
  if (SXCabinet cabinet = gHost.verdView->GetPrefCabinet(kPrefSection, kOrderKey)) {
    order.AssignCabinet(cabinet);
    gHost.sxExtra->DestroyCabinet(cabinet);
  }
  // With no preference yet, or one of another shape, the write starts from a dictionary instead of
  // failing.
  if (order.GetKind() != kAggStringDict) order.ConvertTo(kAggStringDict);
  CAgg list;
  list.ConvertTo(kAggArray);
  for (const std::int32_t id : ids) list.AsArray().PushBack(CAgg(id));
  order.EntryByName(std::to_string(rootId).c_str()) = std::move(list);
  SXCabinet stored = order.ToCabinet();
  if (stored == nullptr) return;
  gHost.verdViewUI->SetPrefCabinet(kPrefSection, kOrderKey, stored);
  gHost.sxExtra->DestroyCabinet(stored);
}

// Clears the tree and makes one top row per dependency of the root: first the saved ids that are
// still cached and still members, then the remaining dependencies in the manager's order. With
// saved 7, 3, 9 and dependencies 3, 5, 7 the rows are 7, 3, 5, and that list is saved because it
// differs from the old one.
void CVXTracker::Rebuild() {
  if (current_ == nullptr || current_->tree == nullptr) return;
  const StTreeUpdate update(current_->tree);
  const std::vector<std::int32_t> saved = ReadOrder(current_->rootId);
  // An empty URL removes every node and forgets the selection.
  RemoveTopNode({}, nullptr);
  const std::vector<std::int32_t> dependencies = manager_.GetDependencyIds(current_->rootId);
  // Must be set before the first AddResourceNode, which reads it: 25 feeds are still opened at
  // once, 26 are not.
  manyFeeds_ = dependencies.size() > kOpenFeeds;
  const std::set<std::int32_t> members(dependencies.begin(), dependencies.end());
  std::set<std::int32_t> done;
  std::vector<std::int32_t> order;
  for (const std::int32_t id : saved) {
    if (done.count(id) != 0 || !manager_.IsCached(id)) continue;
    if (members.count(id) == 0) continue;
    done.insert(id);
    order.push_back(id);
    AddResourceNode(id, true);
  }
  for (const std::int32_t id : dependencies) {
    // The insert fails for an id already placed from the saved order, and for one the manager
    // lists twice, so no feed gets two top rows.
    if (!done.insert(id).second) continue;
    order.push_back(id);
    AddResourceNode(id, true);
  }
  // Written only when it changed: the preferences are rewritten whole. With
  // nothing saved, the synchronizer's own order (the order the feeds were
  // added in) needs no copy: a later open finds it again the same way.
  if (order != saved && !(saved.empty() && order == dependencies))
    SaveOrder(current_->rootId, order);
}

// Makes or replaces the top row of one feed. Unless the caller vouches with direct that the feed
// belongs to the root, a feed that does not hang on the root itself passes the call up to its
// referrers, so a change deep in a feed of feeds rebuilds the top row that contains it.
void CVXTracker::AddResourceNode(std::int32_t id, bool direct) {
  if (current_ == nullptr || id == -1) return;
  const std::string url = manager_.GetURL(id);
  if (!direct && !manager_.DependsOn(current_->rootId, id, true)) {
    for (const std::int32_t referrer : manager_.GetReferrerIds(id))
      if (referrer != id) AddResourceNode(referrer);
    return;
  }
  const StTreeUpdate update(current_->tree);
  unread_.erase(id);
  HoldContent(id);
  // Read before the old node goes: RemoveTopNode may clear selected_, and the item itself is
  // deleted with its node. The last line of this method uses the copy to select the same URL again
  // if the selection was lost.
  const std::string selectedURL = selected_ == nullptr ? std::string() : selected_->GetURL();
  std::int32_t position = kVXTreeInsertLastChild;
  // Position and previous together mark the old place. With rows A, B, C, rebuilding B gives
  // "insert after" with A, rebuilding A gives "insert first" with null, and a feed without a row
  // keeps "last child".
  const VXTreeNode previous = RemoveTopNode(url, &position);
  CAgg& content = manager_.GetContentByURL(url);
  // Tested after the old node is removed, so a feed that has become hidden also disappears from
  // the tree.
  if (HidesFeed(id, content)) return;
  const std::int32_t status = manager_.GetStatus(id);
  const std::int32_t type = manager_.GetResourceType(id);
  // Takes the resources that cannot have a normal node. Status 404 comes here whatever its type;
  // status 1500 comes here with an unknown type but goes on below with type 6. A row is made if
  // the URL is neither local nor a URN and the status is pending, 4xx, 5xx or kStatusNotReached;
  // otherwise the feed stays without one.
  if (!IsSuccess(status) && ((status != 0 && status != kStatusPending) || type == kTypeUnknown)) {
    const bool failing = status == 0 || status == kStatusPending ||
                         (status >= 400 && status <= 599) || status == kStatusNotReached;
    if (!IsLocalOrUrnUrl(url) && failing) {
      const VXTreeNode node = Tree().InsertNode(current_->tree, kVXTreeInsertLastChild, nullptr);
      Tree().SetNodeData(current_->tree, node,
                         new CResourceData(*this, current_->rootId, url, node));
      current_->nodes[url] = node;
    }
    return;
  }
  const VXTreeNode node = CreateResourceNode(current_->rootId, id, position, previous);
  if (node != nullptr) {
    current_->nodes[url] = node;
    CAgg* items = feed_access::Items(content);
    if (items != nullptr && !items->AsArray().empty()) {
      if (manyFeeds_) {
        // The tree then asks for the children through the fetchChildren procedure, which calls
        // BuildFeedChildren, the same method the other branch calls at once.
        Tree().SetChildrenPending(current_->tree, node, true);
      } else {
        SetNodeExpanded(node);
        BuildFeedChildren(node);
      }
    }
  } else if (type == kTypeUnknown) {
    // Reached with a success status but a type still unknown: CreateResourceNode made nothing, so
    // a plain resource row holds the place until the type is known. A known type that is no feed
    // gets no row.
    const VXTreeNode plain = Tree().InsertNode(current_->tree, position, previous);
    Tree().SetNodeData(current_->tree, plain,
                       new CResourceData(*this, current_->rootId, url, plain));
    current_->nodes[url] = plain;
  }
  if (!selectedURL.empty() && selected_ == nullptr) SelectURL(selectedURL);
}

// A panel that decides hiding has the last word. For others the feed must carry the hiddenIfEmpty
// extension and the panel must also filter it; either one alone leaves the feed visible.
bool CVXTracker::HidesFeed(std::int32_t id, CAgg& content) {
  CRSSFeedUI& ui = FeedUIRegistry::Instance().Get(manager_.GetFeedUIURL(id, -1));
  if (ui.DecidesFeedHiding()) return ui.ShouldFilterFeed(content);
  return feed_access::ExtensionBool(content, HiddenIfEmptyKey(), false) &&
         ui.ShouldFilterFeed(content);
}

// Inserts a node and attaches its item, or returns null with the tree untouched when the id is -1
// or the type is no feed. It does not enter the node in current_->nodes: AddResourceNode does that
// for top rows, while nested rows stay out of the map.
VXTreeNode CVXTracker::CreateResourceNode(std::int32_t rootId, std::int32_t id,
                                          std::int32_t position, VXTreeNode reference) {
  if (id == -1 || current_ == nullptr) return nullptr;
  const std::int32_t type = manager_.GetResourceType(id);
  const bool feed = type == 4 || type == 5 || type == 11;
  if (!feed && type != kTypeAggregate) return nullptr;
  const VXTreeNode node = Tree().InsertNode(current_->tree, position, reference);
  const std::string url = manager_.GetURL(id);
  CTrackerData* item = feed ? new CResourceData(*this, rootId, url, node)
                            : new CAggregatedResourceData(*this, rootId, url, node);
  // From here the node owns the item: the nodeDeleted procedure deletes it when the tree drops the
  // node.
  Tree().SetNodeData(current_->tree, node, item);
  return node;
}

void CVXTracker::BuildFeedChildren(VXTreeNode node) {
  CTrackerData* item = ItemOf(node);
  if (item == nullptr) return;
  const std::string url = item->GetURL();
  CAgg* items = feed_access::Items(manager_.GetContentByURL(url));
  if (items != nullptr) BuildChildren(url, *items, item->GetFeedUIKey(), node);
}

// Fills a node from a list of items, calling itself for groups and nested feeds. The panel found
// by key decides sorting, filtering and grouping. The parent's kind decides what an item stands
// for: an article below a resource or an article, a feed or a group of feeds below anything else.
void CVXTracker::BuildChildren(const std::string& feedURL, CAgg& items, const std::string& key,
                               VXTreeNode parent) {
  CTrackerData* parentItem = ItemOf(parent);
  // Taken once from the parent given, so the headings made below for grouping do not change how
  // the items are read. A parent without an item counts as a resource.
  const TrackerKind parentKind =
      parentItem == nullptr ? TrackerKind::kResource : parentItem->GetKind();
  CAgg& content = manager_.GetContentByURL(feedURL);
  if (items.GetKind() != kAggArray) return;
  if (feed_access::ExtensionBool(content, HiddenIfEmptyKey(), false) && items.AsArray().empty())
    return;
  CRSSFeedUI& ui = FeedUIRegistry::Instance().Get(key);
  const std::vector<std::int32_t> order = ui.SortItems(content, items);
  const bool grouped = ui.ShouldGroup(content);
  // The headings made so far, as a tree keyed by group value. If one item gives the path "A", "B"
  // and the next "A", "C", the second finds "A" again and adds just "C" below it. Headings appear
  // in order of first use, not in the map's sorted order.
  struct Level {
    VXTreeNode node;
    std::map<std::string, std::unique_ptr<Level>> below;
  };
  Level top{parent, {}};
  // The sorted list holds positions in items, not the items themselves. AddArticle passes the
  // position on, so an article is known by its place in the feed's own array, not by its row.
  for (const std::int32_t index : order) {
    CAgg& item = items.AsArray()[static_cast<std::size_t>(index)];
    if (ui.ShouldFilterItem(content, item)) continue;
    Level* level = &top;
    if (grouped) {
      for (const std::string& value : ui.GroupItem(content, item)) {
        auto& next = level->below[value];
        if (next == nullptr) {
          next = std::make_unique<Level>();
          next->node = Tree().InsertNode(current_->tree, kVXTreeInsertLastChild, level->node);
          Tree().SetNodeData(current_->tree, next->node,
                             new CGroupData(*this, feedURL, key, next->node, value));
          SetNodeExpanded(next->node);
        }
        level = next.get();
      }
    }
    if (feed_access::ExtensionBool(item, HiddenKey(), false)) continue;
    if (parentKind != TrackerKind::kResource && parentKind != TrackerKind::kArticle) {
      if (item.GetKind() == kAggAtomDict && item.HasEntryByAtom(feed_keys::kType.Get()) &&
          feeds::TextAt(item, feed_keys::kType) == "Group") {
        // A group of a subscription list holds feeds the synchronizer
        // fetched for it: they show below a heading of the group's name.
        CAgg* inner = feed_access::Items(item);
        // A group without feeds gets no heading.
        if (inner == nullptr || inner->AsArray().empty()) continue;
        const VXTreeNode heading =
            Tree().InsertNode(current_->tree, kVXTreeInsertLastChild, level->node);
        Tree().SetNodeData(
            current_->tree, heading,
            new CGroupData(*this, feedURL, key, heading, feeds::TextAt(item, feed_keys::kTitle)));
        SetNodeExpanded(heading);
        BuildChildren(feedURL, *inner, key, heading);
        continue;
      }
      // For an URL the manager has no id for, this is -1: HoldContent and the hiding test pass
      // over it, CreateResourceNode returns null, and the item is skipped.
      const std::int32_t id = manager_.GetId(feed_access::Text(item, "URL"), true);
      HoldContent(id);
      if (id != -1 && HidesFeed(id, manager_.GetContentByURL(manager_.GetURL(id)))) continue;
      const VXTreeNode node =
          CreateResourceNode(current_->rootId, id, kVXTreeInsertLastChild, level->node);
      if (node != nullptr) {
        const std::string url = manager_.GetURL(id);
        CAgg& sub = manager_.GetContentByURL(url);
        if (CAgg* subItems = feed_access::Items(sub))
          BuildChildren(url, *subItems, ItemOf(node)->GetFeedUIKey(), node);
      }
      continue;
    }
    AddArticle(feedURL, index, key, level->node);
  }
}

// Adds the article's row and then whatever its sub-feed offers: nothing without a sub-feed URL,
// the sub-feed's items as children when it has some, else the feeds it depends on.
void CVXTracker::AddArticle(const std::string& feedURL, std::int32_t index, const std::string& key,
                            VXTreeNode parent) {
  const VXTreeNode node = Tree().InsertNode(current_->tree, kVXTreeInsertLastChild, parent);
  auto* article = new CArticleData(*this, feedURL, index, key, node);
  Tree().SetNodeData(current_->tree, node, article);
  const std::string& subfeed = article->subfeedURL();
  if (subfeed.empty()) return;
  CAgg& content = manager_.GetContentByURL(subfeed);
  CAgg* items = feed_access::Items(content);
  const std::int32_t id = manager_.GetId(subfeed, true);
  if (items == nullptr || items->AsArray().empty()) {
    AddSubfeedFeeds(id, node);
    return;
  }
  SetNodeExpanded(node);
  BuildChildren(subfeed, *items, id == -1 ? std::string() : manager_.GetFeedUIURL(id, -1), node);
}

void CVXTracker::AddSubfeedFeeds(std::int32_t id, VXTreeNode article) {
  // A sub-feed that is a folder of feeds (a shared review's comments, one
  // feed per reviewer) shows those feeds, each with its unread count.
  if (id == -1 || current_ == nullptr) return;
  // The article is expanded only if at least one row was made, as dependencies that are no feeds
  // yield none.
  bool any = false;
  for (const std::int32_t dependency : manager_.GetDependencyIds(id)) {
    HoldContent(dependency);
    const VXTreeNode node =
        CreateResourceNode(current_->rootId, dependency, kVXTreeInsertLastChild, article);
    if (node == nullptr) continue;
    any = true;
    // Its comments, for the reviewer's row to open.
    const std::string url = manager_.GetURL(dependency);
    if (CAgg* items = feed_access::Items(manager_.GetContentByURL(url)))
      BuildChildren(url, *items, ItemOf(node)->GetFeedUIKey(), node);
  }
  if (any) SetNodeExpanded(article);
}

// Every expansion the tracker makes itself goes through here, so that suppressExpand_ is set
// during the tree's call and restored after it.
void CVXTracker::SetNodeExpanded(VXTreeNode node) {
  const StExpanding quiet(suppressExpand_);
  Tree().SetExpanded(current_->tree, node, true);
}

// Removes one top row and reports where it stood, for AddResourceNode to put the new one there. An
// empty URL clears the whole tree instead and leaves position alone; an URL without a row sets it
// to "last child" and returns null.
VXTreeNode CVXTracker::RemoveTopNode(const std::string& url, std::int32_t* position) {
  if (current_ == nullptr) return nullptr;
  if (url.empty()) {
    selected_ = nullptr;
    Tree().RemoveAllNodes(current_->tree);
    current_->nodes.clear();
    return nullptr;
  }
  const auto found = current_->nodes.find(url);
  if (found == current_->nodes.end()) {
    if (position != nullptr) *position = kVXTreeInsertLastChild;
    return nullptr;
  }
  const VXTreeNode node = found->second;
  current_->nodes.erase(found);
  // Walks from the selected node up to the root, since the selection may be an article several
  // levels below the row being removed.
  if (selected_ != nullptr) {
    // The selection goes with the node when it lies in it.
    for (VXTreeNode at = selected_->node(); at != nullptr;
         at = Tree().GetRelatedNode(current_->tree, kVXTreeParent, at))
      if (at == node) {
        // Must come before RemoveNode, which leads to the item's deletion; selected_ would
        // otherwise point to a freed item.
        selected_->Show(false);
        selected_ = nullptr;
        break;
      }
  }
  // The sibling has to be asked for while the node is still in the tree.
  const VXTreeNode previous = Tree().GetRelatedNode(current_->tree, kVXTreePreviousSibling, node);
  if (position != nullptr)
    *position = previous != nullptr ? kVXTreeInsertAfter : kVXTreeInsertFirst;
  Tree().RemoveNode(current_->tree, node);
  if (current_->nodes.empty()) FeedUIRegistry::Instance().GetDefaultUI().ShowBlankPage();
  return previous;
}

// Looks for a top row of exactly this URL first, then for an article below the feed named by the
// part before '#'. For "feed#5" it searches the rows below "feed" and, if none has that URL,
// returns the feed's own node. Null means that not even the feed has a row.
VXTreeNode CVXTracker::FindNodeByURL(const std::string& url) {
  if (current_ == nullptr) return nullptr;
  const auto found = current_->nodes.find(url);
  if (found != current_->nodes.end()) return found->second;
  const std::size_t hash = url.find('#');
  if (hash == std::string::npos) return nullptr;
  const auto feed = current_->nodes.find(url.substr(0, hash));
  if (feed == current_->nodes.end()) return nullptr;
  // Articles not made yet cannot be found, so a feed with pending children is opened before the
  // search.
  if (Tree().AreChildrenPending(current_->tree, feed->second)) SetNodeExpanded(feed->second);
  // The tree takes a plain function and one context pointer, so the search's data travels in this
  // struct, which lives on the stack for the length of the call.
  struct Match {
    CVXTracker* tracker;
    const std::string* url;
  } match{this, &url};
  const VXTreeNode hit = Tree().FindNode(
      current_->tree, feed->second,
      [](VXTreeNode node, void* context) {
        auto* m = static_cast<Match*>(context);
        CTrackerData* item = m->tracker->ItemOf(node);
        return item != nullptr && item->GetURL() == *m->url;
      },
      &match);
  return hit != nullptr ? hit : feed->second;
}

void CVXTracker::ExpandAncestors(VXTreeNode node) {
  for (VXTreeNode up = Tree().GetRelatedNode(current_->tree, kVXTreeParent, node); up != nullptr;
       up = Tree().GetRelatedNode(current_->tree, kVXTreeParent, up))
    if (!Tree().IsExpanded(current_->tree, up)) SetNodeExpanded(up);
}

// Selects through the tree and does not set selected_ itself. The result is true only if selected_
// has moved to that node by the time SetSelectedNode returns, so a row that refuses selection
// gives false.
bool CVXTracker::SelectURL(const std::string& url) {
  const VXTreeNode node = FindNodeByURL(url);
  if (node == nullptr) return false;
  ExpandAncestors(node);
  Tree().ScrollToNode(current_->tree, node);
  Tree().SetSelectedNode(current_->tree, node);
  return selected_ != nullptr && selected_->node() == node;
}

// Searches forward from the selected row in the tree's order and stops at the first unread,
// selectable one. It does not wrap round: with nothing unread below, or with no selection, the
// selection stays.
void CVXTracker::SelectNextUnread() {
  if (selected_ == nullptr || current_ == nullptr) return;
  for (VXTreeNode node = Tree().GetNextNode(current_->tree, selected_->node()); node != nullptr;
       node = Tree().GetNextNode(current_->tree, node)) {
    CTrackerData* item = ItemOf(node);
    // A feed whose articles are not made yet opens when it has unread ones.
    if (item != nullptr && Tree().AreChildrenPending(current_->tree, node) &&
        item->GetUnreadCount() > 0)
      SetNodeExpanded(node);
    if (item == nullptr || !item->CanSelect() || item->IsRead()) continue;
    ExpandAncestors(node);
    Tree().ScrollToNode(current_->tree, node);
    Tree().SetSelectedNode(current_->tree, node);
    return;
  }
}

// ---- following the resource manager and the panel registry ----

void CVXTracker::QueueResource(const std::string& url) {
  // Empty URLs, unknown resources and ids already waiting are dropped, so several changes of one
  // feed rebuild its row once.
  const std::int32_t id = url.empty() ? -1 : manager_.GetId(url, true);
  if (id != -1 && std::find(pending_.begin(), pending_.end(), id) == pending_.end())
    pending_.push_back(id);
}

// The lists hold plain pointers and own nothing, so an item has to be unregistered before it is
// deleted.
void CVXTracker::RegisterItem(const std::string& text, CTrackerData* item) {
  registered_[text].push_back(item);
}

void CVXTracker::UnregisterItem(const std::string& text, CTrackerData* item) {
  const auto found = registered_.find(text);
  if (found == registered_.end()) return;
  auto& list = found->second;
  const auto at = std::find(list.begin(), list.end(), item);
  if (at != list.end()) list.erase(at);
  // An emptied list is removed because StatusChanged takes the mere presence of a URL in
  // registered_ as a sign that some row shows it.
  if (list.empty()) registered_.erase(found);
}

void CVXTracker::HoldContent(std::int32_t id) {
  // loaded_ remembers the ids asked for, so LoadContent is called once for each, however often its
  // row is rebuilt.
  if (id != -1 && loaded_.insert(id).second) manager_.LoadContent(id);
}

void CVXTracker::TakePending() {
  std::vector<std::int32_t> ids;
  // Swapped out first: an id queued during a rebuild goes into the fresh list and cannot disturb
  // this loop.
  ids.swap(pending_);
  for (const std::int32_t id : ids) AddResourceNode(id);
}

void CVXTracker::ReloadText(const std::string& text) {
  const auto found = registered_.find(text);
  if (found != registered_.end()) {
    // A copy, since an item may register or unregister texts while it reloads, which would change
    // the list being walked.
    const std::vector<CTrackerData*> items = found->second;
    for (CTrackerData* item : items) item->Reload(text);
  }
  // Rebuilding deletes rows together with their items, so it waits until the loop over the item
  // pointers is done.
  TakePending();
}

// Sorts a change three ways: a resource outside the container at most causes a redraw, the root
// itself rebuilds the whole tree, and any other feed has its registered items reloaded and its row
// replaced.
void CVXTracker::StatusChanged(std::int32_t id) {
  if (current_ == nullptr || id == -1) return;
  unread_.erase(id);
  if (id != current_->rootId && !manager_.DependsOn(current_->rootId, id, false)) {
    // A feed shown below an article (a review's comments) is no feed of
    // the container: its row shows the new count; the review's own feed
    // is published again by its source.
    if (manager_.IsCached(id) && registered_.contains(manager_.GetURL(id)))
      Tree().RedrawAll(current_->tree);
    return;
  }
  if (id == current_->rootId) {
    Rebuild();
    return;
  }
  const std::string url = manager_.GetURL(id);
  // This only notes the id; ReloadText takes the queue at its end.
  QueueResource(url);
  ReloadText(url);
}

void CVXTracker::ResourceAdded(std::int32_t id) { StatusChanged(id); }

void CVXTracker::ResourceChanged(std::int32_t id, std::int32_t /*status*/, std::int32_t /*state*/) {
  if (dragging_) {
    // The tree view is inside its drop: the change is applied after it.
    deferredStatus_.push_back(id);
    // One call is posted for the first change of a batch and later ones just join the list. The
    // callback empties the list, so the next change during a drag posts again.
    if (deferredStatus_.size() == 1)
      gHost.verdViewUI->PostDeferredCall(
          [](void* client) {
            // A deferred call: the rows keep their old state until the next change.
            Guarded(0, WarnOnError("update the Review Tracker's rows", ""), [&] {
              auto* tracker = static_cast<CVXTracker*>(client);
              // The window may have closed before the call runs, so the pointer is compared with
              // the current tracker before anything is read through it.
              if (tracker != CVXTracker::Get()) return 0;
              std::vector<std::int32_t> ids;
              ids.swap(tracker->deferredStatus_);
              for (const std::int32_t each : ids)
                if (each != -1) tracker->StatusChanged(each);
              return 0;
            });
          },
          this);
    return;
  }
  StatusChanged(id);
}

void CVXTracker::ItemReadChanged(const std::string& url, std::int32_t /*index*/, bool /*read*/) {
  if (current_ == nullptr) return;
  // The kept count goes before the redraw, so that the rows asked again do not answer with the old
  // number.
  unread_.erase(manager_.GetId(url, true));
  // The feed's row shows the count, its articles bold or not: the rows on
  // screen are asked again, once, whatever the number of items.
  Tree().RedrawAll(current_->tree);
  GetTrackerFrameSuite()->RefreshToolbarView(toolbarView_);
}

// Handles just the feeds directly under the root. The saved order is not touched here: the next
// Rebuild leaves out the id, as it is no longer a member, and saves the shorter list.
void CVXTracker::DependencyRemoved(std::int32_t id, std::int32_t dependency) {
  if (current_ == nullptr) return;
  if (id == current_->rootId) {
    const StTreeUpdate update(current_->tree);
    RemoveTopNode(manager_.GetURL(dependency), nullptr);
  }
}

}  // namespace vidadi
