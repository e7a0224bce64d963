#pragma once
// The items of the tracker's tree: one per node, telling the tree what the
// node shows (text, tip, icon, bold) and what selecting, opening or
// removing it does. Most answers come from the feed panel the item's feed
// names. Kinds: a subscribed feed, an article of a feed, a group heading,
// and a feed whose items are feeds.
//
// Owner: the node (the tracker frees the item when the tree removes the
// node). Main thread only.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_tracker_views.h"

namespace vidadi {

class CAgg;
class CResourceManager;
class CRSSFeedUI;
class CVXTracker;

enum class TrackerKind : std::int32_t { kResource = 0, kArticle = 1, kGroup = 2, kAggregated = 3 };

class CTrackerData {
 public:
  CTrackerData(CVXTracker& tracker, std::string url, VXTreeNode node, std::int32_t rootId);
  virtual ~CTrackerData();
  CTrackerData(const CTrackerData&) = delete;
  CTrackerData& operator=(const CTrackerData&) = delete;

  virtual TrackerKind GetKind() const = 0;
  virtual void Load() {}
  virtual void Unload() {}
  /// Unloads and loads again after a change of `text` (a URL or key it
  /// registered under); the tracker re-adds what it queued.
  virtual void Reload(const std::string& text);

  virtual std::string GetTitle() = 0;
  virtual std::string GetHelpText() { return GetTitle(); }
  virtual VerdIcon GetIcon() { return nullptr; }
  virtual bool IsHighlighted() const { return false; }
  virtual std::int32_t GetUnreadCount() = 0;
  virtual bool IsRead() { return true; }
  virtual bool HasEnclosure() const { return false; }

  virtual bool CanSelect() { return false; }
  /// Whether what the item shows is at hand: a feed or article whose
  /// resource the synchronizer has not cached yet is not.
  virtual bool IsAvailable() { return true; }
  virtual void NotifySelected(bool /*selected*/) {}
  virtual void Show(bool /*selected*/) {}
  virtual bool CanOpen() { return false; }
  virtual void Open() {}
  virtual bool CanRemove() { return false; }
  virtual bool Remove() { return false; }
  virtual VerdMenu GetContextMenu() { return nullptr; }
  /// Copies what the panel's pages need beside them (the feed's supplements).
  virtual void PreparePanel() {}

  /// The feed panel that presents the item.
  virtual CRSSFeedUI& GetFeedUI();
  /// Puts the item's panel into the pane of the tracker.
  bool ShowInPane(VXView pane);

  const std::string& GetURL() const { return url_; }
  std::int32_t GetResourceId() const { return resourceId_; }
  std::int32_t GetRootId() const { return rootId_; }
  const std::string& GetFeedUIKey() const { return feedUIKey_; }
  VXTreeNode node() const { return node_; }
  /// The item of the parent node, or null at the top.
  CTrackerData* GetParent() const;
  /// The group keys from this item (when a group) or its parent outwards.
  std::vector<std::string> GetGroupPath() const;

 protected:
  /// The unread count summed over the node's child items, or nothing when
  /// the node has no children made (none yet, or made only on expanding).
  std::optional<std::int32_t> ChildrenUnreadCount() const;
  /// Whether the node's children are made only when it is expanded.
  bool ChildrenPending() const;

  CResourceManager& manager() const { return manager_; }
  CVXTracker& tracker() const { return tracker_; }
  void Register(const std::string& text);
  void Unregister(const std::string& text);

  std::string feedUIKey_;

 private:
  CVXTracker& tracker_;
  CResourceManager& manager_;
  std::string url_;
  VXTreeNode node_;
  std::int32_t resourceId_;
  std::int32_t rootId_;
};

/// A subscribed feed; also the base of the feed of feeds.
class CResourceData : public CTrackerData {
 public:
  CResourceData(CVXTracker& tracker, std::int32_t rootId, const std::string& url, VXTreeNode node);
  ~CResourceData() override;

  TrackerKind GetKind() const override { return TrackerKind::kResource; }
  void Load() override;
  void Unload() override;
  std::string GetTitle() override;
  std::string GetHelpText() override;
  VerdIcon GetIcon() override;
  /// The unread articles shown below the feed (hidden or filtered ones do
  /// not count); before they are made, the feed's own count.
  std::int32_t GetUnreadCount() override;
  bool CanSelect() override;
  bool IsAvailable() override;
  void NotifySelected(bool selected) override;
  void Show(bool selected) override;
  bool CanOpen() override;
  void Open() override;
  bool CanRemove() override;
  bool Remove() override;
  VerdMenu GetContextMenu() override;
  void PreparePanel() override;

 private:
  std::string iconURL_;
  std::set<std::string> supplements_;
};

class CAggregatedResourceData : public CResourceData {
 public:
  using CResourceData::CResourceData;
  TrackerKind GetKind() const override { return TrackerKind::kAggregated; }
  std::string GetTitle() override;
  VerdIcon GetIcon() override;
  std::int32_t GetUnreadCount() override { return 0; }
  bool CanOpen() override { return false; }
};

class CGroupData : public CTrackerData {
 public:
  CGroupData(CVXTracker& tracker, const std::string& feedURL, const std::string& feedUIKey,
             VXTreeNode node, std::string group);

  TrackerKind GetKind() const override { return TrackerKind::kGroup; }
  std::string GetTitle() override { return group_; }
  std::string GetHelpText() override;
  VerdIcon GetIcon() override;
  std::int32_t GetUnreadCount() override { return ChildrenUnreadCount().value_or(0); }
  bool CanSelect() override;
  void Show(bool selected) override;
  void Open() override;
  bool CanRemove() override;
  bool Remove() override;
  VerdMenu GetContextMenu() override;
  const std::string& group() const { return group_; }

 private:
  std::string group_;
};

class CArticleData : public CTrackerData {
 public:
  CArticleData(CVXTracker& tracker, const std::string& feedURL, std::int32_t index,
               const std::string& feedUIKey, VXTreeNode node);
  ~CArticleData() override;

  TrackerKind GetKind() const override { return TrackerKind::kArticle; }
  void Load() override;
  void Unload() override;
  void Reload(const std::string& text) override;
  std::string GetTitle() override;
  std::string GetHelpText() override;
  VerdIcon GetIcon() override;
  bool IsHighlighted() const override { return highlight_; }
  /// An article with rows below it (a review's reviewer feeds) counts
  /// theirs; a plain one counts itself.
  std::int32_t GetUnreadCount() override {
    return ChildrenUnreadCount().value_or(IsRead() ? 0 : 1);
  }
  bool IsRead() override;
  bool HasEnclosure() const override { return !enclosures_.empty(); }
  bool CanSelect() override;
  bool IsAvailable() override;
  void Show(bool selected) override;
  bool CanOpen() override;
  void Open() override;
  bool CanRemove() override;
  bool Remove() override;
  VerdMenu GetContextMenu() override;
  CRSSFeedUI& GetFeedUI() override;
  void PreparePanel() override;

  std::int32_t index() const { return index_; }
  const std::string& feedURL() const { return feedURL_; }
  const std::string& subfeedURL() const { return subfeedURL_; }
  const std::vector<std::int32_t>& enclosures() const { return enclosures_; }

 private:
  void LoadDependency(const std::string& url);

  std::string feedURL_;
  std::int32_t index_;
  std::string subfeedURL_;
  std::string iconURL_;
  std::string channelKey_;
  std::vector<std::int32_t> enclosures_;
  std::vector<std::int32_t> loaded_;
  bool highlight_ = false;
};

/// The item URL of an article: the feed URL, "#" and the item's Guid
/// without "#" characters, or its index when it has no Guid.
std::string ArticleURL(const std::string& feedURL, CAgg& item, std::int32_t index);

}  // namespace vidadi
