#pragma once
// The review tracker's sources: the reviews the user started, those the
// user takes part in, shared reviews with unread comments, the review
// servers, and the offline copies. Each walks the review records (or the
// offline records) when it publishes, so its feed is always what the
// registries hold then.

#include <cstdint>
#include <set>

#include "review/tracker/tracker_source.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

class CWorkflowInfo;

/// My reviews, Participant reviews and Updated reviews. A shared review's
/// comments are a sub-feed of its item; the source watches those feeds
/// and publishes again as soon as one of them brings something new.
class CReviewSource : public CTrackerSource, public CResourceManager::Observer {
 public:
  /// Filter bits: which records are listed.
  static constexpr std::int32_t kInitiated = 1;
  static constexpr std::int32_t kParticipating = 2;
  static constexpr std::int32_t kEmail = 4;
  static constexpr std::int32_t kBrowserAndShared = 8;
  /// Kind bits: highlight shared reviews with unread comments; hide the
  /// feed while it is empty.
  static constexpr std::int32_t kHighlightUnread = 1;
  static constexpr std::int32_t kHiddenIfEmpty = 2;

  CReviewSource(std::string feedURN, StringId title, StringId description, std::string iconURL,
                std::int32_t filter, std::int32_t kind);
  ~CReviewSource() override;

  void ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t state) override;
  /// Comments read (in the tracker or by merging them into the open
  /// document) change which reviews have new ones: published again once
  /// the host is idle.
  void ItemReadChanged(const std::string& url, std::int32_t index, bool read) override;

 protected:
  void BuildFeed(CAgg& feed) override;
  /// Whether a record stays out of the feed.
  virtual bool Skip(CWorkflowInfo& record);
  bool IsSharedWithResource(CWorkflowInfo& record);
  bool HasUnreadComments(CWorkflowInfo& record);

 private:
  CAgg ItemOf(CWorkflowInfo& record, std::int32_t& grouping);
  /// Step of ItemOf: the review's comments as a sub-feed of its item.
  void AddSubfeed(CWorkflowInfo& record, CAgg& item);
  std::int32_t filter_;
  std::int32_t kind_;
  std::set<std::int32_t> watched_;
  CResourceManager* observed_ = nullptr;
  bool republishing_ = false;
};

class CUpdatedReviewSource : public CReviewSource {
 public:
  CUpdatedReviewSource(std::string feedURN, StringId title, StringId description,
                       std::string iconURL);

 protected:
  bool Skip(CWorkflowInfo& record) override;
};

class CReviewServerSource : public CTrackerSource {
 public:
  using CTrackerSource::CTrackerSource;

 protected:
  void BuildFeed(CAgg& feed) override;
};

class COfflineSource : public CTrackerSource {
 public:
  using CTrackerSource::CTrackerSource;

 protected:
  void BuildFeed(CAgg& feed) override;
};

/// The URN of a review tracker feed (path below the container's URN).
std::string ReviewFeedURN(const char* file);
/// The review link of a record: "verdant:Review?open=" and its id.
std::string ReviewLink(const std::string& id);
/// A review's comments feed: the one the open review document's store gave
/// (then kept in the record), else the record's "commentsURL", else, for a
/// shared review, the folder its reviewers' comment feeds are exchanged in.
/// Main thread; may ask the synchronizer.
std::string ReviewCommentsURL(CWorkflowInfo& record);
/// A shared review's comment folder as the synchronizer keeps it (an SMB
/// share's folder by its mount's file URL); "" for other reviews and for a
/// share no store of this user bound yet.
std::string ReviewCommentFolderURL(CWorkflowInfo& record);
/// A review's own tracker panel: the open document's store's, else the
/// record's "trackerUI"; "" when it has none.
std::string ReviewTrackerUI(CWorkflowInfo& record);

}  // namespace vidadi
