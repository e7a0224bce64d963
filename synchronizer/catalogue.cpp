/*
 * Keeps the resources to synchronize in a database: their addresses, state and timing, the links
 * between them, and the read state of feed items. Due and SecondsToNextDue both judge a row by
 * NextDueTime, and Update writes back the outcome of a synchronization. Links decide how long a
 * resource stays: when Unlink takes away the last one, the resource is deleted with its files
 * unless its address is local, and its own links are followed in turn.
 */
#include "synchronizer/catalogue.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "sync/wire/sync_folder.h"

namespace korvo {

using vidadi::Connection;

namespace {

constexpr std::int32_t kDefaultTTLMinutes = 60;
constexpr std::int64_t kFirstRetrySeconds = 30;
constexpr const char* kRowColumns =
    "rid, url, state, lastsynchronized, ttl, skiphours, skipdays, synchpriority, synchretries, "
    "flags, contentsize, cursyncetag, cursynclastmodified, responsecode";

// Columns are read by place, so this order must follow kRowColumns, from rid at 0 to responsecode
// at 13. Where null is checked for, it becomes 0 or an empty string.
ResourceRow ReadRow(vidadi::ResultSet& rows) {
  ResourceRow row;
  row.rid = rows.GetInt(0);
  row.url = rows.GetString(1);
  row.state = rows.GetInt(2);
  row.lastSynchronized = rows.IsNull(3) ? 0 : rows.GetInt64(3);
  row.ttl = rows.GetInt(4);
  row.skipHours = rows.IsNull(5) ? 0 : rows.GetInt(5);
  row.skipDays = rows.IsNull(6) ? 0 : rows.GetInt(6);
  row.priority = rows.GetInt(7);
  row.retries = rows.IsNull(8) ? 0 : rows.GetInt(8);
  row.flags = rows.IsNull(9) ? 0 : rows.GetInt(9);
  row.contentSize = rows.IsNull(10) ? 0 : rows.GetInt64(10);
  row.etag = rows.IsNull(11) ? "" : rows.GetString(11);
  row.lastModified = rows.IsNull(12) ? "" : rows.GetString(12);
  row.responseCode = rows.IsNull(13) ? 0 : rows.GetInt(13);
  return row;
}

// Bit h of skipHours stands for hour h in UTC, and bit d of skipDays for the weekday, with Sunday
// as 0. A skipHours of 8 (1 << 3) thus skips 03:00 to 03:59.
bool Skipped(const ResourceRow& row, std::int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return (row.skipHours & (1 << utc.tm_hour)) != 0 || (row.skipDays & (1 << utc.tm_wday)) != 0;
}

}  // namespace

bool IsLocalOnlyURL(const std::string& url) {
  return url.rfind("urn:", 0) == 0 || url.rfind("local://", 0) == 0;
}

// Works in seconds since the epoch. A row with no last time is due at 0, that is at once, whatever
// hours it skips.
std::int64_t NextDueTime(const ResourceRow& row) {
  if (row.lastSynchronized == 0) return 0;
  const std::int64_t ttl = std::int64_t{row.ttl > 0 ? row.ttl : kDefaultTTLMinutes} * 60;
  std::int64_t due = row.lastSynchronized + ttl;
  // Failures shorten the wait, then let it double: 30 seconds after the first, 60 after the
  // second, 120 after the third. With a ttl of 60 minutes the eighth would give 3840 and is held
  // to 3600. The shift stops at 20, so a long row of failures cannot overflow it.
  if (row.retries > 0)
    due = row.lastSynchronized + std::min(ttl, kFirstRetrySeconds << std::min(row.retries - 1, 20));
  // Skipped hours push the time to the next hour that is not skipped.
  for (int step = 0; step < 24 * 7 && Skipped(row, due); ++step) due = (due / 3600 + 1) * 3600;
  // The search above stops after 168 steps, so a row whose masks skip every hour still gets a
  // time. A due of 5000 in a skipped hour moves to 7200, the start of the next hour.
  return due;
}

// Each thread has its own catalogue, and only that thread uses it.
Catalogue::Catalogue() : db_(vidadi::OpenSynchronizerDatabase(vidadi::kDatabaseWaitMs, true)) {}

// Calls with the same SQL share one statement, so its parameters must be set again before each run
// and an earlier result let go first. The returned reference stays good when other statements are
// added, since each is held by its own pointer.
vidadi::PreparedStatement& Catalogue::Statement(const std::string& sql) {
  std::unique_ptr<vidadi::PreparedStatement>& slot = statements_[sql];
  if (!slot) slot = db_->PrepareStatement(sql);
  return *slot;
}

std::int32_t Catalogue::CreateRoot(const std::string& urn) {
  if (const auto id = IdOf(urn)) return *id;
  return AddResource(urn, kSuspend, 0);
}

// A known url returns its id and keeps its state, flags and priority: the arguments count for new
// rows only.
std::int32_t Catalogue::AddResource(const std::string& url, std::int32_t state,
                                    std::int32_t flags) {
  if (const auto id = IdOf(url)) return *id;
  vidadi::PreparedStatement& insert = Statement(
      "insert into resources(url, state, ttl, synchpriority, flags) values(?, ?, ?, ?, ?)");
  insert.SetString(0, url);
  insert.SetInt(1, state);
  insert.SetInt(2, kDefaultTTLMinutes);
  // Scripts and icons drive the user interface: they come first; the files
  // feeds carry come after the feeds.
  insert.SetInt(3, (flags & (kFlagScript | kFlagIcon)) != 0 ? 10
                   : (flags & kFlagFoundHere) != 0          ? -1
                                                            : 0);
  insert.SetInt(4, flags);
  insert.ExecuteUpdate();
  return static_cast<std::int32_t>(db_->LastInsertId());
}

std::optional<std::int32_t> Catalogue::IdOf(const std::string& url) {
  vidadi::PreparedStatement& q = Statement("select rid from resources where url=?");
  q.SetString(0, url);
  auto rows = q.ExecuteQuery();
  if (!rows->Next()) return std::nullopt;
  return rows->GetInt(0);
}

std::optional<ResourceRow> Catalogue::Row(std::int32_t rid) {
  static const std::string kSql =
      std::string("select ") + kRowColumns + " from resources where rid=?";
  vidadi::PreparedStatement& q = Statement(kSql);
  q.SetInt(0, rid);
  auto rows = q.ExecuteQuery();
  if (!rows->Next()) return std::nullopt;
  return ReadRow(*rows);
}

std::vector<std::int32_t> Catalogue::ListIds() {
  std::vector<std::int32_t> ids;
  vidadi::PreparedStatement& q = Statement("select rid from resources order by rid");
  auto rows = q.ExecuteQuery();
  while (rows->Next()) ids.push_back(rows->GetInt(0));
  return ids;
}

// The ids are copied out and the result is closed on return, so callers may unlink or delete while
// they go through the list.
std::vector<std::int32_t> Catalogue::Dependencies(std::int32_t rid) {
  std::vector<std::int32_t> ids;
  vidadi::PreparedStatement& q = Statement("select did from dependencies where rid=? order by id");
  q.SetInt(0, rid);
  auto rows = q.ExecuteQuery();
  while (rows->Next()) ids.push_back(rows->GetInt(0));
  return ids;
}

std::vector<std::int32_t> Catalogue::Referrers(std::int32_t did) {
  std::vector<std::int32_t> ids;
  vidadi::PreparedStatement& q = Statement("select rid from dependencies where did=? order by id");
  q.SetInt(0, did);
  auto rows = q.ExecuteQuery();
  while (rows->Next()) ids.push_back(rows->GetInt(0));
  return ids;
}

void Catalogue::Link(std::int32_t rid, std::int32_t did) {
  // A resource linked to itself would count as its own referrer, and Unlink would not see it as an
  // orphan.
  if (rid == did) return;
  vidadi::PreparedStatement& q =
      Statement("insert or ignore into dependencies(rid, did) values(?, ?)");
  q.SetInt(0, rid);
  q.SetInt(1, did);
  q.ExecuteUpdate();
}

// Dropping the last link to a resource deletes it, and DeleteResource then unlinks what it used.
// If 5 is the only user of 7, and 7 the only user of 9, Unlink(5, 7) removes 7 and then 9. Local
// addresses stay even without referrers.
void Catalogue::Unlink(std::int32_t rid, std::int32_t did) {
  vidadi::PreparedStatement& q = Statement("delete from dependencies where rid=? and did=?");
  q.SetInt(0, rid);
  q.SetInt(1, did);
  q.ExecuteUpdate();
  vidadi::PreparedStatement& referrers = Statement("select count(*) from dependencies where did=?");
  referrers.SetInt(0, did);
  auto rows = referrers.ExecuteQuery();
  const bool orphan = rows->Next() && rows->GetInt(0) == 0;
  // DeleteResource may come back into Unlink and run this same counting statement, so its result
  // is closed before that.
  rows.reset();
  const auto row = Row(did);
  if (orphan && row && !IsLocalOnlyURL(row->url)) DeleteResource(did);
}

// An equal list returns false and writes nothing. Otherwise only links no longer wanted are
// removed first, so a resource on both lists keeps its referrer and is not deleted on the way.
bool Catalogue::SetDependencies(std::int32_t rid, const std::vector<std::int32_t>& dids) {
  const std::vector<std::int32_t> before = Dependencies(rid);
  if (before == dids) return false;
  for (const std::int32_t old : before)
    if (std::find(dids.begin(), dids.end(), old) == dids.end()) Unlink(rid, old);
  for (const std::int32_t did : dids) Link(rid, did);
  return true;
}

// Addresses become ids first, as old links are compared by id. A url already in the catalogue
// keeps the flags it was added with.
void Catalogue::SetEnclosures(std::int32_t rid, const std::vector<std::string>& urls) {
  std::vector<std::int32_t> wanted;
  for (const std::string& url : urls) wanted.push_back(AddResource(url, kRequest, kFlagEnclosure));
  for (const std::int32_t did : Dependencies(rid)) {
    if (std::find(wanted.begin(), wanted.end(), did) != wanted.end()) continue;
    if (const auto row = Row(did); row && (row->flags & kFlagFoundHere) != 0) Unlink(rid, did);
  }
  for (const std::int32_t did : wanted) Link(rid, did);
}

// Only links to resources flagged kFlagListed are given up, so the row's other dependencies stay.
// An empty list thus unlinks the listed feeds alone.
void Catalogue::SetListedFeeds(std::int32_t rid, const std::vector<std::string>& urls) {
  std::vector<std::int32_t> wanted;
  for (const std::string& url : urls) wanted.push_back(AddResource(url, kRequest, kFlagListed));
  for (const std::int32_t did : Dependencies(rid)) {
    if (std::find(wanted.begin(), wanted.end(), did) != wanted.end()) continue;
    if (const auto row = Row(did); row && (row->flags & kFlagListed) != 0) Unlink(rid, did);
  }
  for (const std::int32_t did : wanted) Link(rid, did);
}

bool Catalogue::HasListedFeeds(std::int32_t rid) {
  for (const std::int32_t did : Dependencies(rid))
    if (const auto row = Row(did); row && (row->flags & kFlagListed) != 0) return true;
  return false;
}

// The links are read before their rows are deleted, as they are needed for the last step. The
// resource's own row goes before that step too, so a chain of links leading back here finds no row
// and stops.
void Catalogue::DeleteResource(std::int32_t rid) {
  const std::vector<std::int32_t> dependencies = Dependencies(rid);
  for (const char* sql :
       {"delete from resources where rid=?", "delete from resources_items where rid=?",
        "delete from response_headers where rid=?", "delete from dependencies where rid=?"}) {
    vidadi::PreparedStatement& q = Statement(sql);
    q.SetInt(0, rid);
    q.ExecuteUpdate();
  }
  // The results are ignored: a resource that was never fetched may have no files to remove.
  std::remove(vidadi::ResourceContentPath(static_cast<std::uint32_t>(rid)).c_str());
  std::remove(vidadi::FetchedContentPath(static_cast<std::uint32_t>(rid)).c_str());
  for (const std::int32_t did : dependencies) Unlink(rid, did);
}

void Catalogue::SetState(std::int32_t rid, std::int32_t state) {
  vidadi::PreparedStatement& q = Statement("update resources set state=? where rid=?");
  q.SetInt(0, state);
  q.SetInt(1, rid);
  q.ExecuteUpdate();
}

// With the last time at 0, NextDueTime answers 0, and neither a retry wait nor skipped hours hold
// the row back.
void Catalogue::MarkDue(std::int32_t rid) {
  vidadi::PreparedStatement& q =
      Statement("update resources set lastsynchronized=0, synchretries=0 where rid=?");
  q.SetInt(0, rid);
  q.ExecuteUpdate();
}

// The query only narrows the rows; NextDueTime decides. The query's fallback of 60 minutes must
// equal kDefaultTTLMinutes, since a longer one would hide rows that NextDueTime calls due.
std::vector<ResourceRow> Catalogue::Due(std::int64_t now, std::size_t limit) {
  std::vector<ResourceRow> due;
  // Only rows that may be due are read: never fetched, failing, or past
  // their period (skip hours are then checked one by one).
  static const std::string kSql =
      std::string("select ") + kRowColumns +
      " from resources where state<>0 and (lastsynchronized=0 or synchretries>0 or "
      "lastsynchronized + 60 * (case when ttl > 0 then ttl else 60 end) <= ?) "
      "order by synchpriority desc, lastsynchronized, rid";
  vidadi::PreparedStatement& q = Statement(kSql);
  q.SetInt64(0, now);
  auto rows = q.ExecuteQuery();
  while (rows->Next() && due.size() < limit) {
    ResourceRow row = ReadRow(*rows);
    if (IsLocalOnlyURL(row.url)) continue;
    if (NextDueTime(row) <= now) due.push_back(std::move(row));
  }
  return due;
}

// Answers -1 when there is no row to wait for and 0 when one is already due. The rows are all read
// because retries and skipped hours are worked out here, not in the query.
std::int64_t Catalogue::SecondsToNextDue(std::int64_t now) {
  std::int64_t next = -1;
  static const std::string kSql =
      std::string("select ") + kRowColumns + " from resources where state<>0";
  vidadi::PreparedStatement& q = Statement(kSql);
  auto rows = q.ExecuteQuery();
  while (rows->Next()) {
    const ResourceRow row = ReadRow(*rows);
    if (IsLocalOnlyURL(row.url)) continue;
    const std::int64_t wait = std::max<std::int64_t>(0, NextDueTime(row) - now);
    if (next < 0 || wait < next) next = wait;
  }
  return next;
}

bool Catalogue::WaitsToBeSent(std::int32_t rid) {
  const std::optional<ResourceRow> now = Row(rid);
  return now && (now->state == kCreate || now->state == kUpdate || now->state == kDelete);
}

void Catalogue::Update(const ResourceRow& row) {
  const bool sending = row.state == kCreate || row.state == kUpdate || row.state == kDelete;
  // The stored state is read again, as a change may have been queued since the caller read its
  // row. Writing another state over it would lose what waits to be sent, so this outcome is
  // dropped and the row is made due again.
  if (!sending && WaitsToBeSent(row.rid)) {
    MarkDue(row.rid);
    return;
  }
  vidadi::PreparedStatement& q = Statement(
      "update resources set state=?, lastsynchronized=?, ttl=?, skiphours=?, skipdays=?, "
      "synchretries=?, contentsize=?, cursyncetag=?, cursynclastmodified=?, responsecode=?, "
      "cursynccontentsize=?, cursynctotalsynced=? where rid=?");
  q.SetInt(0, row.state);
  q.SetInt64(1, row.lastSynchronized);
  q.SetInt(2, row.ttl);
  q.SetInt(3, row.skipHours);
  q.SetInt(4, row.skipDays);
  q.SetInt(5, row.retries);
  q.SetInt64(6, row.contentSize);
  q.SetString(7, row.etag);
  q.SetString(8, row.lastModified);
  q.SetInt(9, row.responseCode);
  q.SetInt64(10, row.contentSize);
  q.SetInt64(11, row.contentSize);
  q.SetInt(12, row.rid);
  q.ExecuteUpdate();
}

// Also works for an item not scanned yet: when no row matches, one is added with ordinal -1 and an
// empty last_modified. ReplaceItems later finds it by guid and gives it its place, while the read
// state stays.
void Catalogue::SetItemRead(std::int32_t rid, const std::string& guid, const std::string& hash,
                            bool read) {
  // Found by guid when the item has one, else by its hash.
  vidadi::PreparedStatement& find =
      Statement(guid.empty() ? "select id from resources_items where rid=? and hash=?"
                             : "select id from resources_items where rid=? and guid=?");
  find.SetInt(0, rid);
  find.SetString(1, guid.empty() ? hash : guid);
  auto rows = find.ExecuteQuery();
  if (rows->Next()) {
    const std::int32_t id = rows->GetInt(0);
    rows.reset();
    vidadi::PreparedStatement& q =
        Statement("update resources_items set read=?, hash=? where id=?");
    q.SetInt(0, read ? 1 : 0);
    q.SetString(1, hash);
    q.SetInt(2, id);
    q.ExecuteUpdate();
    return;
  }
  rows.reset();
  vidadi::PreparedStatement& q = Statement(
      "insert into resources_items(rid, hash, guid, last_modified, ordinal, read) "
      "values(?, ?, ?, '', -1, ?)");
  q.SetInt(0, rid);
  q.SetString(1, hash);
  q.SetString(2, guid);
  q.SetInt(3, read ? 1 : 0);
  q.ExecuteUpdate();
}

void Catalogue::SetAllRead(std::int32_t rid, bool read) {
  vidadi::PreparedStatement& q = Statement("update resources_items set read=? where rid=?");
  q.SetInt(0, read ? 1 : 0);
  q.SetInt(1, rid);
  q.ExecuteUpdate();
}

std::vector<std::pair<std::string, std::string>> Catalogue::ReadItems(std::int32_t rid) {
  std::vector<std::pair<std::string, std::string>> items;
  vidadi::PreparedStatement& q = Statement(
      "select guid, hash from resources_items where rid=? and read=1 order by ordinal, id");
  q.SetInt(0, rid);
  auto rows = q.ExecuteQuery();
  while (rows->Next())
    items.emplace_back(rows->IsNull(0) ? "" : rows->GetString(0),
                       rows->IsNull(1) ? "" : rows->GetString(1));
  return items;
}

std::map<std::string, std::string> Catalogue::ItemFingerprints(std::int32_t rid) {
  std::map<std::string, std::string> items;
  vidadi::PreparedStatement& q = Statement(
      "select guid, last_modified from resources_items where rid=? and guid<>'' and ordinal>=0");
  q.SetInt(0, rid);
  auto rows = q.ExecuteQuery();
  while (rows->Next())
    if (!rows->IsNull(1)) items[rows->GetString(0)] = rows->GetString(1);
  return items;
}

// Counts only items with a place in the feed; a state kept with ordinal -1 adds nothing.
std::int32_t Catalogue::UnreadCount(std::int32_t rid) {
  vidadi::PreparedStatement& q =
      Statement("select count(*) from resources_items where rid=? and ordinal>=0 and read=0");
  q.SetInt(0, rid);
  auto rows = q.ExecuteQuery();
  return rows->Next() ? rows->GetInt(0) : 0;
}

// Matches the scanned list with the stored items by guid, so that read states outlive a download.
// With a and b stored and a scan of b and c, b moves to ordinal 0, c is added unread at 1, and a
// is deleted.
void Catalogue::ReplaceItems(std::int32_t rid, const std::vector<ScannedItem>& items) {
  struct Known {
    std::int32_t id;
    std::string fingerprint;
    std::int32_t ordinal;
  };
  std::map<std::string, Known> byGuid;
  {
    // Items without guid are known by their hash alone: the last
    // download's give way to this one's (else each download would add them
    // again); read states kept by hash, in no place of the feed, stay.
    vidadi::PreparedStatement& anonymous =
        Statement("delete from resources_items where rid=? and guid='' and hash='' and ordinal>=0");
    anonymous.SetInt(0, rid);
    anonymous.ExecuteUpdate();
  }
  {
    vidadi::PreparedStatement& q = Statement(
        "select id, guid, last_modified, ordinal from resources_items where rid=? and guid<>''");
    q.SetInt(0, rid);
    auto rows = q.ExecuteQuery();
    while (rows->Next())
      byGuid[rows->GetString(1)] = {rows->GetInt(0), rows->IsNull(2) ? "" : rows->GetString(2),
                                    rows->IsNull(3) ? -1 : rows->GetInt(3)};
  }
  vidadi::PreparedStatement& seen = Statement(
      "update resources_items set ordinal=?, last_modified=?, "
      "read=case when ? then 0 else read end where id=?");
  vidadi::PreparedStatement& added = Statement(
      "insert into resources_items(rid, hash, guid, last_modified, ordinal, read) "
      "values(?, '', ?, ?, ?, 0)");
  std::vector<std::int32_t> kept;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ScannedItem& item = items[i];
    // An item without guid matches nothing and is inserted anew; the delete above has cleared
    // those of the last download.
    const auto known = item.guid.empty() ? byGuid.end() : byGuid.find(item.guid);
    if (known != byGuid.end()) {
      // A state stored before the item was first scanned has no
      // fingerprint: it stays as the user set it.
      const bool changed =
          !known->second.fingerprint.empty() && known->second.fingerprint != item.fingerprint;
      const auto ordinal = static_cast<std::int32_t>(i);
      // An item found again as it was, in its place, needs no write.
      if (changed || known->second.fingerprint != item.fingerprint ||
          known->second.ordinal != ordinal) {
        seen.SetInt(0, ordinal);
        seen.SetString(1, item.fingerprint);
        // Only a real change makes an item unread again: a stored fingerprint x against a scanned
        // y gives 1 and read becomes 0, while an empty stored one gives 0 and keeps read.
        seen.SetInt(2, changed ? 1 : 0);
        seen.SetInt(3, known->second.id);
        seen.ExecuteUpdate();
      }
      kept.push_back(known->second.id);
      known->second.fingerprint = item.fingerprint;
      continue;
    }
    added.SetInt(0, rid);
    added.SetString(1, item.guid);
    added.SetString(2, item.fingerprint);
    added.SetInt(3, static_cast<std::int32_t>(i));
    added.ExecuteUpdate();
    const auto id = static_cast<std::int32_t>(db_->LastInsertId());
    kept.push_back(id);
    if (!item.guid.empty()) byGuid[item.guid] = {id, item.fingerprint};
  }
  // Items that left the feed are forgotten; states of items without guid
  // (known by hash only) are kept for the plug-in to match.
  std::sort(kept.begin(), kept.end());
  vidadi::PreparedStatement& gone = Statement("delete from resources_items where id=?");
  // The map also holds the rows added in this run; their ids are in kept, so they are passed over.
  for (const auto& [guid, known] : byGuid) {
    if (std::binary_search(kept.begin(), kept.end(), known.id)) continue;
    gone.SetInt(0, known.id);
    gone.ExecuteUpdate();
  }
}

}  // namespace korvo
