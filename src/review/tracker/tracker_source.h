#pragma once
// CTrackerSource: one local feed that the plug-in itself writes and shows
// in a tracker container, built again whenever it is asked to publish.
// The review tracker's sources (my reviews, reviews I take part in,
// updated reviews, review servers, offline copies) derive from it.
//
// Owner: the review tracker container. Main thread only.

#include <cstdint>
#include <string>

#include "core/agg/agg.h"
#include "string_ids.h"

namespace vidadi {

class CTrackerSource {
 public:
  CTrackerSource(std::string parentURN, std::string feedURN, StringId title, StringId description,
                 std::string iconURL);
  virtual ~CTrackerSource() = default;
  CTrackerSource(const CTrackerSource&) = delete;
  CTrackerSource& operator=(const CTrackerSource&) = delete;

  /// Registers the source's feed in its container (once, at start-up).
  void Register();
  /// The tracker's events: 1 resolves the ids, 3 publishes.
  void HandleEvent(std::int32_t event);
  /// Builds the feed and hands it to the tracker; nothing before the feed
  /// has an id.
  void Publish();

  const std::string& feedURN() const { return feedURN_; }

 protected:
  virtual void BuildFeed(CAgg& feed) = 0;
  /// Sets the feed's "Title" and "Description".
  void SetTitles(CAgg& feed) const;
  const std::string& iconURL() const { return iconURL_; }

 private:
  std::string parentURN_;
  std::string feedURN_;
  StringId title_;
  StringId description_;
  std::string iconURL_;
  std::int32_t parentId_ = -1;
  std::int32_t feedId_ = -1;
};

/// Keys of the feed aggregate: an atom key's value, and the Inbox and
/// Reviews extension entries.
namespace review_keys {
inline constexpr const char* kInbox = "http://vidadi.example/Verdant/RSS/Inbox/";
inline constexpr const char* kReviews = "http://vidadi.example/Verdant/RSS/Reviews/";
inline constexpr const char* kUINamespace = "urn://vidadi.example/Verdant/Tracker/UI/";
inline constexpr const char* kContainerURN = "urn://vidadi.example/Verdant/Tracker/ReviewTracker/";
std::string Inbox(const char* name);
std::string Reviews(const char* name);
void SetText(CAgg& dict, const char* atomKey, const std::string& utf8);
/// The dictionary's "Extension" (made when missing).
CAgg& Extension(CAgg& dict);
void SetExtension(CAgg& dict, const std::string& key, CAgg value);
void SetExtensionText(CAgg& dict, const std::string& key, const std::string& utf8);
}  // namespace review_keys

}  // namespace vidadi
