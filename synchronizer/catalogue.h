#pragma once
// The synchronizer's view of the shared catalogue: resources, the links
// between them, the items of each feed with their read states. One per
// thread (each holds its own connection).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sync/wire/sync_database.h"

namespace korvo {

/// States as the catalogue numbers them.
enum ResourceState : std::int32_t {
  kSuspend = 0,
  kCreate = 1,
  kRequest = 2,
  kUpdate = 3,
  kDelete = 4,
};

/// Flags of a resource (the plug-in's, kept as given).
inline constexpr std::int32_t kFlagScript = 0x80;
inline constexpr std::int32_t kFlagIcon = 0x100;
/// A file an item of a feed carries, found and linked by the synchronizer:
/// fetched as it is, never read as a feed (bit 0x1), and let go when the
/// feed no longer carries it (bit 0x200, the synchronizer's own).
inline constexpr std::int32_t kFlagEnclosure = 0x201;
inline constexpr std::int32_t kFlagFoundHere = 0x200;
/// A folder resource (the plug-in's "folder" flag): listed, not fetched.
inline constexpr std::int32_t kFlagFolder = 0x4;
/// A feed found in a folder's listing, let go when the listing no longer
/// has it (the synchronizer's own; links the plug-in made are kept).
inline constexpr std::int32_t kFlagListed = 0x400;

struct ResourceRow {
  std::int32_t rid = -1;
  std::string url;
  std::int32_t state = kSuspend;
  std::int64_t lastSynchronized = 0;  // seconds since 1970; 0 = never
  std::int32_t ttl = 0;               // minutes
  std::int32_t skipHours = 0;         // bit n: hour n (UTC) is skipped
  std::int32_t skipDays = 0;          // bit n: day n (0 = Sunday) is skipped
  std::int32_t priority = 0;
  std::int32_t retries = 0;
  std::int32_t flags = 0;
  std::int64_t contentSize = 0;
  std::string etag;
  std::string lastModified;
  std::int32_t responseCode = 0;
};

/// One item of a downloaded feed, as the scan found it.
struct ScannedItem {
  std::string guid;         // guid or id; else the link
  std::string fingerprint;  // changes when the item's title, link, date or body change
};

/// URLs that never go to the network: kept here only.
bool IsLocalOnlyURL(const std::string& url);

class Catalogue {
 public:
  Catalogue();

  vidadi::Connection& db() { return *db_; }

  /// Links the files at `urls` (added when new) under the feed `rid`, and
  /// unlinks the files it linked before that are no longer among them.
  void SetEnclosures(std::int32_t rid, const std::vector<std::string>& urls);
  /// Links the feeds at `urls` (added when new) under the folder `rid`, and
  /// unlinks the ones an earlier listing found that are gone.
  void SetListedFeeds(std::int32_t rid, const std::vector<std::string>& urls);
  /// Whether a listing of the folder `rid` found feeds in it: the folder
  /// existed, and one missing now was taken away.
  bool HasListedFeeds(std::int32_t rid);
  std::int32_t CreateRoot(const std::string& urn);
  /// The resource of the URL, made with `state` and `flags` when missing.
  std::int32_t AddResource(const std::string& url, std::int32_t state, std::int32_t flags);
  std::optional<std::int32_t> IdOf(const std::string& url);
  std::optional<ResourceRow> Row(std::int32_t rid);
  std::vector<std::int32_t> ListIds();
  std::vector<std::int32_t> Dependencies(std::int32_t rid);
  /// The resources that `did` is a dependency of.
  std::vector<std::int32_t> Referrers(std::int32_t did);
  /// Links `did` under `rid` (a resource is never its own dependency).
  void Link(std::int32_t rid, std::int32_t did);
  /// Unlinks; a resource that nothing refers to any more is deleted with
  /// its items and content (roots are kept).
  void Unlink(std::int32_t rid, std::int32_t did);
  /// Makes the dependencies of `rid` exactly `dids`; answers whether they changed.
  bool SetDependencies(std::int32_t rid, const std::vector<std::int32_t>& dids);

  void SetState(std::int32_t rid, std::int32_t state);
  /// Due at once, retries forgotten.
  void MarkDue(std::int32_t rid);
  /// The resources to fetch or upload now, highest priority first.
  std::vector<ResourceRow> Due(std::int64_t now, std::size_t limit);
  /// Seconds until the next resource becomes due (-1: none is waiting).
  std::int64_t SecondsToNextDue(std::int64_t now);
  /// Writes a row back after a fetch or a send. A row fetched while a
  /// publish came in keeps the publish's state and is due at once, so the
  /// publish is sent rather than forgotten.
  void Update(const ResourceRow& row);
  /// True when the resource waits to be sent (created, changed or deleted
  /// locally).
  bool WaitsToBeSent(std::int32_t rid);

  // Read states.
  void SetItemRead(std::int32_t rid, const std::string& guid, const std::string& hash, bool read);
  void SetAllRead(std::int32_t rid, bool read);
  std::vector<std::pair<std::string, std::string>> ReadItems(std::int32_t rid);
  std::int32_t UnreadCount(std::int32_t rid);
  /// The fingerprints of the items of the resource's last known copy, by guid.
  std::map<std::string, std::string> ItemFingerprints(std::int32_t rid);
  /// Brings the items in line with a new download: an item whose
  /// fingerprint changed becomes unread; items gone are forgotten.
  void ReplaceItems(std::int32_t rid, const std::vector<ScannedItem>& items);

 private:
  void DeleteResource(std::int32_t rid);

  /// A statement prepared once per connection and used again (its
  /// bindings are set anew by each use).
  vidadi::PreparedStatement& Statement(const std::string& sql);

  std::unique_ptr<vidadi::Connection> db_;
  // After the connection: the statements go before it does.
  std::map<std::string, std::unique_ptr<vidadi::PreparedStatement>> statements_;
};

/// When the resource is next due, from its ttl, skip hours and days, and
/// its retries (back-off doubling from 30 seconds, never beyond the ttl).
std::int64_t NextDueTime(const ResourceRow& row);

}  // namespace korvo
