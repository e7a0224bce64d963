#include "synchronizer/fetcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"
#include "sync/wire/feed_limits.h"
#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"
#include "sync/wire/transfer_status.h"
#include "synchronizer/catalogue.h"
#include "synchronizer/feed_scan.h"
#include "synchronizer/feed_upload.h"
#include "synchronizer/folder_listing.h"

namespace korvo {

namespace {

/// The files feeds carry (and the feeds of a review folder): at most so
/// many per feed, each at most so large
/// (by what the feed declares, and by what arrives).
/// The catalogue's write lock while an upload's copy is put in place, so
/// that it never overtakes content the plug-in installed to publish
/// (the plug-in installs under the same lock). Ended without a commit, the
/// transaction is rolled back.
class StContentInstall {
 public:
  explicit StContentInstall(Catalogue& catalogue) : db_(catalogue.db()) {
    db_.SetAutoCommit(false);
  }
  ~StContentInstall() {
    if (db_.InTransaction()) db_.SetAutoCommit(true);
  }
  StContentInstall(const StContentInstall&) = delete;
  StContentInstall& operator=(const StContentInstall&) = delete;
  void Commit() const { db_.Commit(); }

 private:
  vidadi::Connection& db_;
};

constexpr std::size_t kMostEnclosures = 32;
constexpr std::int64_t kLargestEnclosure = std::int64_t{32} << 20;

/// The files of a feed's items that are fetched for it. A feed found in a
/// review folder has its comments' files beside it, under the same
/// folder: those are fetched whatever their number and scheme, and no file
/// outside that folder.
std::vector<std::string> EnclosuresToFetch(const FeedScan& scan, const ResourceRow& feed) {
  std::vector<std::string> urls;
  const bool listed = (feed.flags & kFlagListed) != 0;
  const std::string folder = feed.url.substr(0, feed.url.rfind('/') + 1);
  for (const Enclosure& enclosure : scan.enclosures) {
    if (enclosure.length > kLargestEnclosure) continue;
    if (listed) {
      if (enclosure.url.size() <= folder.size() ||
          enclosure.url.compare(0, folder.size(), folder) != 0 ||
          enclosure.url.find("/../") != std::string::npos ||
          enclosure.url.find("/./") != std::string::npos)
        continue;
    } else {
      if (urls.size() >= kMostEnclosures) break;
      if (enclosure.url.rfind("http://", 0) != 0 && enclosure.url.rfind("https://", 0) != 0)
        continue;
    }
    if (std::find(urls.begin(), urls.end(), enclosure.url) == urls.end())
      urls.push_back(enclosure.url);
  }
  return urls;
}

/// Due resources read from the catalogue at once; the workers then take
/// them a few at a time, so the catalogue is asked once per many fetches.
/// Few per claim, so that no worker is left with a long list while the
/// others have nothing.
constexpr std::size_t kDueBatch = 256;
constexpr std::size_t kPerClaim = 2;
constexpr std::int64_t kIdlePollSeconds = 60;
constexpr int kLoginInheritanceDepth = 3;
/// Told for a review feed that arrived but is no well-formed feed.
constexpr std::int32_t kStatusNotAFeed = 415;
/// A download that could not be kept on this computer (no room).
constexpr std::int32_t kStatusNoRoom = 507;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

Fetcher::Fetcher(Notifier& notifier) : notifier_(notifier), writer_(notifier) {}

Fetcher::~Fetcher() { Stop(); }

void Fetcher::Start() {
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Run(); });
}

void Fetcher::Wake() {
  const std::lock_guard<std::mutex> hold(lock_);
  ++generation_;
  wake_.notify_all();
}

void Fetcher::Requested(std::int32_t rid) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (claimed_.count(rid) == 0) return;  // the next claim reads the mark
  // Queued, not started: the transfer to come reads what was asked for.
  if (std::any_of(ready_.begin(), ready_.end(),
                  [rid](const ResourceRow& row) { return row.rid == rid; }))
    return;
  askedAgain_.insert(rid);
}

void Fetcher::Stop() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
    aborting_ = true;
    wake_.notify_all();
  }
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
  workers_.clear();
  writer_.Stop();  // what the workers handed it is written first
}

void Fetcher::EndClaim(std::int32_t rid) {
  const std::lock_guard<std::mutex> hold(lock_);
  claimed_.erase(rid);
  askedAgain_.erase(rid);  // the transfer's own notice answered it
  // A read of due rows under way may hold this one as it was before its
  // result was written: that copy must not be queued.
  if (refilling_) endedWhileRefilling_.insert(rid);
}

std::pair<std::int64_t, std::int64_t> Fetcher::ProgressOf(std::int32_t rid) {
  const std::lock_guard<std::mutex> hold(lock_);
  const auto found = progress_.find(rid);
  return found == progress_.end() ? std::pair<std::int64_t, std::int64_t>{0, 0} : found->second;
}

void Fetcher::SetLogin(std::int32_t rid, Login login) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // A new login may be the one the files of its folder wait for too:
    // every resource that waits tries again (and asks again if refused).
    if (login.given()) waitingLogin_.clear();
    logins_[rid] = std::move(login);
    waitingLogin_.erase(rid);
  }
  Wake();
}

void Fetcher::UseKeychain(std::int32_t rid) {
  Login login;
  try {
    Catalogue catalogue;
    if (const auto row = catalogue.Row(rid)) {
      vidadi::InternetCredential credential(vidadi::URI(row->url), "");
      if (credential.Find()) login = {credential.account, credential.password};
    }
  } catch (const vidadi::PRException& e) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: no keychain credential for resource %d: %s\n",
                 rid, e.what());
  } catch (const vidadi::IllegalURIReference& e) {
    // A resource whose URL names no server (urn:, local:, or damage) has no credential.
    std::fprintf(stderr, "KorvoResourceSynchronizer: no keychain credential for resource %d: %s\n",
                 rid, e.what());
  }
  SetLogin(rid, std::move(login));
}

std::vector<ResourceRow> Fetcher::Claim(Catalogue& catalogue) {
  const std::lock_guard<std::mutex> one(claiming_);
  bool empty;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    empty = ready_.empty();
  }
  if (empty) {
    std::size_t claimed;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      claimed = claimed_.size();
      refilling_ = true;
      endedWhileRefilling_.clear();
    }
    std::vector<ResourceRow> due;
    try {
      due = catalogue.Due(Now(), kDueBatch + claimed);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(lock_);
      refilling_ = false;
      throw;
    }
    const std::lock_guard<std::mutex> hold(lock_);
    refilling_ = false;
    for (ResourceRow& row : due) {
      if (ready_.size() >= kDueBatch) break;
      if (claimed_.count(row.rid) != 0 || waitingLogin_.count(row.rid) != 0 ||
          endedWhileRefilling_.count(row.rid) != 0)
        continue;
      claimed_.insert(row.rid);  // claimed as it is queued: the next read passes it over
      ready_.push_back(std::move(row));
    }
  }
  std::vector<ResourceRow> mine;
  const std::lock_guard<std::mutex> hold(lock_);
  while (!ready_.empty() && mine.size() < kPerClaim) {
    mine.push_back(std::move(ready_.front()));
    ready_.pop_front();
  }
  return mine;
}

void Fetcher::Run() {
  std::unique_ptr<Catalogue> catalogue;
  Transfer transfer;
  transfer.SetAbortFlag(&aborting_);
  std::uint64_t seen = 0;
  while (true) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      // Leaving: what is still due stays due for the next start. (Claiming
      // it again only to pass it over would never end.)
      if (stop_) return;
      seen = generation_;
    }
    std::int64_t wait = kIdlePollSeconds;
    try {
      if (!catalogue) catalogue = std::make_unique<Catalogue>();
      std::vector<ResourceRow> mine = Claim(*catalogue);
      for (std::size_t i = 0; i < mine.size(); ++i) {
        bool stopping;
        {
          const std::lock_guard<std::mutex> hold(lock_);
          stopping = stop_;
        }
        if (stopping) {
          EndClaim(mine[i].rid);
          continue;
        }
        try {
          Synchronize(*catalogue, transfer, std::move(mine[i]));
        } catch (...) {
          // This one's claim ended in Synchronize; the others' end here.
          for (std::size_t k = i + 1; k < mine.size(); ++k) EndClaim(mine[k].rid);
          throw;
        }
      }
      if (!mine.empty()) continue;  // look again at once: more may be due
      bool inFlight;
      {
        const std::lock_guard<std::mutex> hold(lock_);
        inFlight = !claimed_.empty();
      }
      // While others still transfer, their resources look due: the worker
      // looks again in a second, without reading every row to learn that.
      if (inFlight) {
        wait = 1;
      } else {
        const std::int64_t next = catalogue->SecondsToNextDue(Now());
        if (next >= 0 && next < wait) wait = std::max<std::int64_t>(next, 1);
      }
    } catch (const vidadi::PRException& e) {
      std::fprintf(stderr, "KorvoResourceSynchronizer: %s\n", e.what());
      catalogue.reset();  // opened again on the next round
      wait = 1;
    }
    std::unique_lock<std::mutex> hold(lock_);
    if (stop_) return;
    wake_.wait_for(hold, std::chrono::seconds(wait),
                   [this, seen] { return stop_ || generation_ != seen; });
    if (stop_) return;
  }
}

Login Fetcher::InheritedLogin(Catalogue& catalogue, const ResourceRow& row) {
  // The files of a review folder (its feeds, their attachments) are read
  // and written with the folder's login, on the same server only.
  const auto origin = [](const std::string& url) {
    const auto scheme = url.find("://");
    const auto path = scheme == std::string::npos ? url.npos : url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
  };
  {
    // Most runs hold no login at all: then nothing is inherited, and the
    // catalogue need not be walked for every fetch.
    const std::lock_guard<std::mutex> hold(lock_);
    if (std::none_of(logins_.begin(), logins_.end(),
                     [](const auto& entry) { return entry.second.given(); }))
      return {};
  }
  std::vector<std::int32_t> level{row.rid};
  for (int depth = 0; depth < kLoginInheritanceDepth && !level.empty(); ++depth) {
    std::vector<std::int32_t> next;
    for (const std::int32_t rid : level)
      for (const std::int32_t referrer : catalogue.Referrers(rid)) {
        Login found;
        {
          const std::lock_guard<std::mutex> hold(lock_);
          const auto login = logins_.find(referrer);
          if (login != logins_.end()) found = login->second;
        }
        const auto parent = catalogue.Row(referrer);
        if (found.given() && parent && origin(parent->url) == origin(row.url)) return found;
        next.push_back(referrer);
      }
    level = std::move(next);
  }
  return {};
}

void Fetcher::Synchronize(Catalogue& catalogue, Transfer& transfer, ResourceRow row) {
  Login login;
  bool known = false;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (const auto found = logins_.find(row.rid); found != logins_.end()) {
      login = found->second;
      known = true;
    }
  }
  if (!known && row.url.rfind("http", 0) == 0) login = InheritedLogin(catalogue, row);
  if (row.state == kCreate || row.state == kUpdate || row.state == kDelete) {
    const std::int32_t rid = row.rid;
    try {
      Upload(catalogue, transfer, row, login);
    } catch (...) {
      EndClaim(rid);
      throw;
    }
    EndClaim(rid);
  } else if ((row.flags & kFlagFolder) != 0) {
    const bool heldFeeds = catalogue.HasListedFeeds(row.rid);
    List(transfer, std::move(row), login, heldFeeds);
  } else {
    Download(catalogue, transfer, std::move(row), login);
  }
}

void Fetcher::List(Transfer& transfer, ResourceRow row, const Login& login, bool heldFeeds) {
  const std::int32_t rid = row.rid;
  const auto endClaim = [this, rid] { EndClaim(rid); };
  FolderListing listing;
  try {
    listing = ListFolder(transfer, row.url, login);
  } catch (...) {
    endClaim();
    throw;
  }
  row.lastSynchronized = Now();
  row.responseCode = static_cast<std::int32_t>(listing.status);
  if (listing.status == 401) {
    row.retries = 0;
    writer_.Post([row](Catalogue& catalogue) { catalogue.Update(row); },
                 [this, row, realm = listing.realm, login](Catalogue& catalogue) {
                   AskForCredentials(catalogue, row, realm, login);
                 },
                 endClaim);
    return;
  }
  // A folder not made yet is a review nobody published to: listed empty.
  // One whose feeds were listed before was taken away: that is a failure,
  // never a review without comments.
  const bool gone = listing.status == 404 && heldFeeds;
  if (gone && listing.error.empty()) listing.error = "the folder is gone";
  const bool listed =
      listing.status == 200 || listing.status == 207 || (listing.status == 404 && !gone);
  if (!listed) {
    ++row.retries;
    if (!listing.error.empty())
      std::fprintf(stderr, "KorvoResourceSynchronizer: %s: %s\n", row.url.c_str(),
                   listing.error.c_str());
    const std::int32_t told =
        listing.status == 0 ? vidadi::kStatusNotReached : static_cast<std::int32_t>(listing.status);
    writer_.Post([row](Catalogue& catalogue) { catalogue.Update(row); },
                 [this, rid, told](Catalogue& catalogue) {
                   notifier_.Changed(rid, told, catalogue.Dependencies(rid));
                 },
                 endClaim);
    return;
  }
  row.retries = 0;
  auto feeds = std::make_shared<std::vector<std::string>>(std::move(listing.feeds));
  writer_.Post(
      [row, feeds](Catalogue& catalogue) {
        catalogue.SetListedFeeds(row.rid, *feeds);
        catalogue.Update(row);
      },
      [this, rid](Catalogue& catalogue) {
        notifier_.Changed(rid, 200, catalogue.Dependencies(rid));
        Wake();  // feeds found for the first time are due at once
      },
      endClaim);
}

void Fetcher::Download(Catalogue& reader, Transfer& transfer, ResourceRow row, const Login& login) {
  const std::int32_t rid = row.rid;
  const auto endClaim = [this, rid] { EndClaim(rid); };
  TransferResult got;
  try {
    got = transfer.Get(
        row.url, row.etag, row.lastModified, login,
        [this, rid](std::int64_t soFar, std::int64_t size) {
          const std::lock_guard<std::mutex> hold(lock_);
          progress_[rid] = {soFar, size};
        },
        (row.flags & (kFlagFoundHere | kFlagListed)) != 0 ? kLargestEnclosure
                                                          : vidadi::kMostFeedBytes);
  } catch (...) {
    endClaim();
    throw;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    progress_.erase(rid);
  }
  row.lastSynchronized = Now();
  row.responseCode = static_cast<std::int32_t>(got.status);
  if (got.status == 401) {
    row.retries = 0;
    writer_.Post([row](Catalogue& catalogue) { catalogue.Update(row); },
                 [this, row, realm = got.realm, login](Catalogue& catalogue) {
                   AskForCredentials(catalogue, row, realm, login);
                 },
                 endClaim);
    return;
  }
  if (got.status == 304 || got.status < 200 || got.status >= 300) {
    std::int32_t told = 304;
    if (got.status == 304) {
      row.retries = 0;
    } else {
      ++row.retries;  // tried again later, sooner than the ttl
      if (got.status == 0)
        std::fprintf(stderr, "KorvoResourceSynchronizer: %s: %s\n", row.url.c_str(),
                     got.error.c_str());
      told = got.status == 0 ? vidadi::kStatusNotReached : static_cast<std::int32_t>(got.status);
    }
    writer_.Post([row](Catalogue& catalogue) { catalogue.Update(row); },
                 [this, rid, told](Catalogue& catalogue) {
                   notifier_.Changed(rid, told, catalogue.Dependencies(rid));
                 },
                 endClaim);
    return;
  }
  // Scanned and written here, in parallel; the writer only writes the rows.
  auto scan = std::make_shared<FeedScan>(ScanFeed(got.body));
  if ((row.flags & kFlagListed) != 0 && !scan->wellFormed) {
    // A reviewer's feed that arrived cut off or ill-formed never replaces
    // the last good copy: its comments stay as they were, and it is
    // fetched again later.
    std::fprintf(stderr,
                 "KorvoResourceSynchronizer: %s: not a well-formed feed, kept the last copy\n",
                 row.url.c_str());
    ++row.retries;
    writer_.Post([row](Catalogue& catalogue) { catalogue.Update(row); },
                 [this, rid](Catalogue& catalogue) {
                   notifier_.Changed(rid, kStatusNotAFeed, catalogue.Dependencies(rid));
                 },
                 endClaim);
    return;
  }
  // The bytes go beside the content file here, in parallel; the writer
  // puts them in place.
  std::string written;
  try {
    written = vidadi::WriteFetchedContent(static_cast<std::uint32_t>(rid), got.body);
  } catch (...) {
    // The clients hear that the copy could not be kept (the disk full, most
    // likely), and keep the one they have; it is fetched again later.
    const int why = errno;
    const bool full = why == ENOSPC || why == EFBIG || why == EDQUOT;
    notifier_.Changed(rid, full ? kStatusNoRoom : 500, reader.Dependencies(rid));
    endClaim();
    throw;
  }
  ResourceRow fetched = row;
  fetched.retries = 0;
  fetched.etag = got.etag;
  fetched.lastModified = got.lastModified;
  fetched.contentSize = static_cast<std::int64_t>(got.body.size());
  if (scan->wellFormed) {
    if (scan->ttl > 0) fetched.ttl = scan->ttl;
    fetched.skipHours = scan->skipHours;
    fetched.skipDays = scan->skipDays;
  }
  // What became of the download: put in place (its status), passed over
  // for a publish (0), or not put in place (an error's status).
  auto outcome = std::make_shared<std::int32_t>(0);
  writer_.Post(
      [this, row, fetched, scan, written, outcome](Catalogue& catalogue) {
        // A publish that came in meanwhile is newer than what the server
        // had: it is kept and sent, never replaced by the server's older
        // copy. The check and the rename run in the writer's transaction,
        // under the catalogue's lock, under which the plug-in installs its
        // content and asks for its sending in one step.
        if (catalogue.WaitsToBeSent(row.rid)) {
          std::remove(written.c_str());
          catalogue.Update(row);
          return;
        }
        const auto content = static_cast<std::uint32_t>(row.rid);
        int old = -1;
        try {
          old = open(vidadi::ResourceContentPath(content).c_str(), O_RDONLY | O_CLOEXEC);
          vidadi::InstallResourceContent(content, written);
          retired_.Retire(old);
        } catch (const vidadi::PRException& e) {
          if (old >= 0) close(old);
          std::remove(written.c_str());
          std::fprintf(stderr, "KorvoResourceSynchronizer: %s\n", e.what());
          ResourceRow failed = row;
          ++failed.retries;  // tried again later, sooner than the ttl
          catalogue.Update(failed);
          *outcome = 500;
          return;
        }
        *outcome = static_cast<std::int32_t>(fetched.responseCode);
        if (scan->wellFormed) {
          catalogue.ReplaceItems(row.rid, scan->items);
          // The feeds an OPML list names are fetched as its dependencies.
          if (!scan->listedFeeds.empty()) {
            std::vector<std::int32_t> dids;
            for (const std::string& url : scan->listedFeeds) {
              if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) continue;
              const std::int32_t did = catalogue.AddResource(url, kRequest, 0);
              if (did != row.rid) dids.push_back(did);
            }
            catalogue.SetDependencies(row.rid, dids);
          } else if ((row.flags & kFlagFoundHere) == 0) {
            // The files its items carry are fetched as its dependencies.
            catalogue.SetEnclosures(row.rid, EnclosuresToFetch(*scan, row));
          }
        }
        catalogue.Update(fetched);
      },
      [this, rid, scan, outcome](Catalogue& catalogue) {
        if (*outcome == 0) {
          Wake();  // the publish is due at once
          return;
        }
        notifier_.Changed(rid, *outcome, catalogue.Dependencies(rid));
        // The feeds a list names and the files items carry are due at once.
        if (*outcome < 300 && (!scan->listedFeeds.empty() || !scan->enclosures.empty())) Wake();
      },
      endClaim);
}

namespace {

/// Why an upload failed, in words for the plug-in and the log.
std::string UploadFailure(const TransferResult& sent) {
  if (sent.status == 0) return sent.error.empty() ? "no answer" : sent.error;
  std::string why = "the server answered " + std::to_string(sent.status);
  if (sent.status == 507) why += " (it has no room for it)";
  if (sent.status == 412) why += " (its copy kept changing)";
  if (!sent.error.empty()) why += ": " + sent.error;
  return why;
}

}  // namespace

void Fetcher::Upload(Catalogue& catalogue, Transfer& transfer, ResourceRow& row,
                     const Login& login) {
  TransferResult sent;
  std::string sentBytes;  // as the plug-in handed them over
  Uploaded written;       // what the server got: those merged with its copy
  if (row.state == kDelete) {
    sent = transfer.Delete(row.url, login);
  } else {
    const vidadi::ResourceContentLock content(static_cast<std::uint32_t>(row.rid));
    if (content.fd() < 0) {
      // Nothing written yet: the plug-in asks again once it has closed the file.
      // Nothing is told either, so an ask that came while this looked (after
      // the file was written) must not be undone by the row written here:
      // its caller waits for the notice of the upload it asked for.
      row.lastSynchronized = Now();
      catalogue.Update(row);
      bool asked;
      {
        const std::lock_guard<std::mutex> hold(lock_);
        asked = askedAgain_.erase(row.rid) != 0;
      }
      if (asked) catalogue.MarkDue(row.rid);
      return;
    }
    // A review folder that held feeds and is gone now is not made again
    // (the folders of its attachments still are, inside it).
    std::string keptFolder;
    for (std::string parent = ParentURL(row.url); !parent.empty() && keptFolder.empty();
         parent = ParentURL(parent))
      if (const std::optional<std::int32_t> folder = catalogue.IdOf(parent);
          folder && catalogue.HasListedFeeds(*folder))
        keptFolder = parent;
    sentBytes = content.ReadAll();
    sent = UploadPublished(transfer, row.url, sentBytes, login, keptFolder,
                           catalogue.ItemFingerprints(row.rid), &aborting_, written);
  }
  row.lastSynchronized = Now();
  row.responseCode = static_cast<std::int32_t>(sent.status);
  if (sent.status == 401) {
    catalogue.Update(row);
    AskForCredentials(catalogue, row, sent.realm, login);
    return;
  }
  const bool done = sent.status >= 200 && sent.status < 300;
  std::string reason;
  if (done) {
    row.retries = 0;
    row.etag.clear();
    row.lastModified.clear();
  } else {
    ++row.retries;
    reason = UploadFailure(sent);
    std::fprintf(stderr, "KorvoResourceSynchronizer: %s: not sent (%s); tried again later\n",
                 row.url.c_str(), reason.c_str());
  }
  catalogue.Update(row);
  if (done) {
    // Uploaded: from now on the server's copy is fetched like any other,
    // unless a newer publish came in while this one went: that one is sent.
    bool newer = false;
    if (row.state != kDelete) {
      const vidadi::ResourceContentLock content(static_cast<std::uint32_t>(row.rid));
      newer = content.fd() >= 0 && content.ReadAll() != sentBytes;
      // What the server got with the comments it kept is the copy here too,
      // so the plug-in sees them at once; its items are what this program
      // saw last of the server's copy.
      if (!newer && written.bytes != sentBytes)
        KeepWritten(catalogue, row.rid, sentBytes, written.bytes);
      if (written.merged) {
        if (const FeedScan scan = ScanFeed(written.bytes); scan.wellFormed) {
          catalogue.ReplaceItems(row.rid, scan.items);
          catalogue.SetAllRead(row.rid, true);  // the user's own comments
        }
      }
    }
    if (newer)
      catalogue.MarkDue(row.rid);
    else
      catalogue.SetState(row.rid, row.state == kDelete ? kSuspend : kRequest);
  }
  std::int32_t told = static_cast<std::int32_t>(sent.status);
  if (sent.status == 0) told = sent.full ? kStatusNoRoom : vidadi::kStatusNotReached;
  notifier_.Sent(row.rid, told, catalogue.Dependencies(row.rid), reason);
}

void Fetcher::KeepWritten(Catalogue& catalogue, std::int32_t rid, const std::string& handedOver,
                          const std::string& written) {
  try {
    const std::string file = vidadi::WriteResourceContent(static_cast<std::uint32_t>(rid), written);
    const StContentInstall install(catalogue);
    // Under the lock the plug-in publishes under: a publish that came in
    // meanwhile stays, and is sent next.
    std::ifstream in(vidadi::ResourceContentPath(static_cast<std::uint32_t>(rid)),
                     std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.is_open() && now == handedOver) {
      vidadi::InstallResourceContent(static_cast<std::uint32_t>(rid), file);
    } else {
      std::filesystem::remove(file);
    }
    install.Commit();
  } catch (const vidadi::PRException& e) {
    // The server has it; the copy here comes with the next fetch.
    std::fprintf(stderr, "KorvoResourceSynchronizer: cannot keep the uploaded copy: %s\n",
                 e.what());
  }
}

Login Fetcher::KeptLogin(const std::string& url, const std::string& realm) {
  try {
    vidadi::InternetCredential credential(vidadi::URI(url), realm);
    if (credential.Find()) return {credential.account, credential.password};
  } catch (const vidadi::PRException&) {
  } catch (const vidadi::IllegalURIReference&) {
    // no server a login could be kept for
  }
  return {};
}

void Fetcher::AskForCredentials(Catalogue& catalogue, const ResourceRow& row,
                                const std::string& realm, const Login& tried) {
  // A login kept for the server and the realm it names (as the Log In
  // dialog keeps one) is taken here, so that no client has to hand it
  // over: a run without a window has no one to ask, and a request made
  // after the last client went reaches no one at all.
  if (Login kept = KeptLogin(row.url, realm);
      kept.given() && (kept.user != tried.user || kept.password != tried.password)) {
    catalogue.MarkDue(row.rid);
    SetLogin(row.rid, std::move(kept));
    return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    waitingLogin_[row.rid] = true;
    logins_.erase(row.rid);
  }
  vidadi::CommandParams params{{"id", std::to_string(row.rid)}, {"realm", realm}};
  if (tried.given()) {
    vidadi::InternetCredential credential("", "", vidadi::kProtocolHTTP, "http");
    credential.account = tried.user;
    credential.password = tried.password;
    params["authinfo"] = credential.AuthInfo();
  }
  notifier_.Send("AuthenticationRequired", params);
}

}  // namespace korvo
