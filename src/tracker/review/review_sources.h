#pragma once
// The review tracker's sources: the reviews the user started, those the
// user takes part in, shared reviews with unread comments, the review
// servers, and the offline copies. Each walks the review records (or the
// offline records) when it publishes, so its feed is always what the
// registries hold then.

#include <cstdint>
#include <set>

#include "tracker/review/tracker_source.h"

namespace vidadi {

class CWorkflowInfo;

/// My reviews, Participant reviews and Updated reviews.
class CReviewSource : public CTrackerSource {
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

 protected:
  void BuildFeed(CAgg& feed) override;
  /// Whether a record stays out of the feed.
  virtual bool Skip(CWorkflowInfo& record);
  bool IsSharedWithResource(CWorkflowInfo& record);
  bool HasUnreadComments(CWorkflowInfo& record);

 private:
  CAgg ItemOf(CWorkflowInfo& record, std::int32_t& grouping);
  std::int32_t filter_;
  std::int32_t kind_;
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

}  // namespace vidadi
