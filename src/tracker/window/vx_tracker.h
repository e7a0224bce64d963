#pragma once
// CVXTracker: the tracker window. Tabs on the left, one per container (the
// user's subscriptions, the reviews, and what other code registers), each
// with its tree of feeds, groups and articles; on the right the toolbar,
// the pane where the selected item's feed panel shows its page, and a
// status line for the download of an article's enclosure. It follows the
// resource manager and the feed panel registry and rebuilds only the feeds
// that changed. At most one exists.
//
// Owner: the tracker module (made by ShowTracker, gone when the window
// closes). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/window/tracker_records.h"
#include "verd_toolbars.h"
#include "verd_tracker_views.h"

namespace vidadi {

class CTrackerData;

class CVXTracker : public CResourceManager::Observer, public CRSSFeedUIObserver {
 public:
  /// One tab and its tree.
  struct Container {
    std::string urn;
    std::string title;
    VerdIcon icon = nullptr;
    std::int32_t order = 0;
    std::int32_t rootId = -1;
    bool isDefault = false;
    VXTab tab = nullptr;
    VXView page = nullptr;
    VXView tree = nullptr;
    std::map<std::string, VXTreeNode> nodes;  // top-level feed URL -> node
  };

  /// The open window, or null.
  static CVXTracker* Get();
  /// Opens the window (with the module's registrations), or brings it
  /// forward; false when the host cannot show one.
  static bool Open();
  static void Close();

  ~CVXTracker() override;
  CVXTracker(const CVXTracker&) = delete;
  CVXTracker& operator=(const CVXTracker&) = delete;

  CResourceManager& manager() { return manager_; }
  const std::string& tempFolder() const { return tempFolder_; }

  Container* AddContainer(const TrackerContainer& record);
  void AddDefaultContainer();
  /// Makes the container of that URN current (empty: the first one).
  void SelectContainer(const std::string& urn);
  Container* current() { return current_; }
  const std::vector<std::unique_ptr<Container>>& containers() const { return containers_; }
  Container* FindContainer(const std::string& urn);
  /// Places a source's resource in its container (its callback hears 1, 3).
  void PlaceSource(const TrackerSource& source);

  // ---- the tree ----
  void Rebuild();
  /// `direct`: the caller knows the id is a direct dependency of the root.
  void AddResourceNode(std::int32_t id, bool direct = false);
  VXTreeNode FindNodeByURL(const std::string& url);
  bool SelectURL(const std::string& url);
  void SelectNextUnread();
  CTrackerData* Selected() const { return selected_; }
  CTrackerData* ItemOf(VXTreeNode node);
  VXView TreeView() const { return current_ == nullptr ? nullptr : current_->tree; }
  void RedrawNode(VXTreeNode node);
  void BringToFront();
  /// The feed's unread articles, counted once and kept until the feed or
  /// its read states change.
  std::int32_t UnreadCount(std::int32_t id);

  void QueueResource(const std::string& url);
  void RegisterItem(const std::string& text, CTrackerData* item);
  void UnregisterItem(const std::string& text, CTrackerData* item);
  /// Every item under the text reloads; queued resources are re-added.
  void ReloadText(const std::string& text);

  // ---- user commands ----
  void OnSelectionChanged(CTrackerData* item, bool selected);
  void Subscribe();
  bool RemoveSelected();
  void UpdateStatusArea();
  void OpenEnclosure(CTrackerData& article);
  void ConvertSelected();
  bool CanRemoveSelected();
  bool CanSyncSelected();
  /// Dragging the selected row to `position` (kVXTreeDrop*) of `target`:
  /// an article moves between the groups of its own feed when its panel
  /// can regroup; a top-level feed may be dropped beside another, which
  /// changes nothing. With `carryOut` the drop is made.
  bool DropSelected(std::int32_t position, VXTreeNode target, bool carryOut);

  /// The root id of the current container (-1 without one).
  std::int32_t RootId() const { return current_ == nullptr ? -1 : current_->rootId; }

  // CResourceManager::Observer
  void ResourceAdded(std::int32_t id) override;
  void ItemReadChanged(const std::string& url, std::int32_t index, bool read) override;
  void DependencyRemoved(std::int32_t id, std::int32_t dependency) override;
  void ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t state) override;
  // CRSSFeedUIObserver
  void PanelAdded(const std::string& name) override { ReloadText(name); }
  void PanelReplaced(const std::string& name) override { ReloadText(name); }

 private:
  CVXTracker(CResourceManager& manager, VXWindow window);

  void BuildViews();
  void BuildContainerViews(Container& container);
  void ActivateContainer(Container* container);
  void InstallButtons();
  void MakeTempFolder();
  void RemoveTempFolder();

  VXTreeNode CreateResourceNode(std::int32_t rootId, std::int32_t id, std::int32_t position,
                                VXTreeNode reference);
  void BuildChildren(const std::string& feedURL, CAgg& items, const std::string& key,
                     VXTreeNode parent);
  /// Whether a feed is left out of the tree: its panel says so, for every
  /// feed when the panel decides that itself, else only for feeds that
  /// ask to be hidden while empty.
  bool HidesFeed(std::int32_t id, CAgg& content);

 public:
  /// Makes the articles of a feed's node (at once, or when it first opens).
  void BuildFeedChildren(VXTreeNode node);

 private:
  void AddArticle(const std::string& feedURL, std::int32_t index, const std::string& key,
                  VXTreeNode parent);
  VXTreeNode RemoveTopNode(const std::string& url, std::int32_t* position);
  void RemoveAllNodes();
  void ExpandAncestors(VXTreeNode node);
  void SetNodeExpanded(VXTreeNode node);
  void StatusChanged(std::int32_t id);
  void TakePending();
  /// Keeps the resource's content loaded while the window is open.
  void HoldContent(std::int32_t id);
  /// The feeds of a folder sub-feed below an article.
  void AddSubfeedFeeds(std::int32_t id, VXTreeNode article);
  std::vector<std::int32_t> ReadOrder(std::int32_t rootId);
  void SaveOrder(std::int32_t rootId, const std::vector<std::int32_t>& ids);
  void SetStatusText(const std::string& text);
  void InstallTreeProcs(VXView tree);

  CResourceManager& manager_;
  VXWindow window_;
  CTrackerData* selected_ = nullptr;
  std::vector<std::unique_ptr<Container>> containers_;
  Container* current_ = nullptr;
  Container* default_ = nullptr;
  VXView splitter_ = nullptr;
  VXView tabs_ = nullptr;
  VXView leftFlip_ = nullptr;
  VXView toolbarView_ = nullptr;
  VXView pane_ = nullptr;
  VXView emptyPage_ = nullptr;
  VXView status_ = nullptr;
  VXView statusIcon_ = nullptr;
  VXView statusText_ = nullptr;
  VXView progress_ = nullptr;
  VXView openButton_ = nullptr;
  VerdToolbar toolbar_ = nullptr;
  std::vector<VerdToolButton> buttons_;
  std::string tempFolder_;
  std::map<std::string, std::vector<CTrackerData*>> registered_;
  std::vector<std::int32_t> pending_;
  // Status changes that arrive while a drop is carried out wait for it.
  bool dragging_ = false;
  std::vector<std::int32_t> deferredStatus_;
  bool suppressExpand_ = false;
  bool manyFeeds_ = false;  // the container has too many feeds to open them all
  std::string textBuffer_;  // the last text handed to the tree
  std::map<std::int32_t, std::int32_t> unread_;
  std::set<std::int32_t> loaded_;  // resources whose content the window holds loaded
};

}  // namespace vidadi
