#pragma once
// The synchronizer's worker: fetches what is due (conditional GET, with
// the feed's ttl, skip hours and days and back-off after failures),
// uploads what the plug-in created, changed or deleted, and tells the
// notification listeners. Runs on a thread of its own.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "synchronizer/catalogue.h"
#include "synchronizer/catalogue_writer.h"
#include "synchronizer/notifier.h"
#include "synchronizer/retired_files.h"
#include "synchronizer/transfer.h"

namespace korvo {

class Fetcher {
 public:
  explicit Fetcher(Notifier& notifier);
  ~Fetcher();

  void Start();
  /// Asks the thread to look again now (a resource was added or asked for).
  void Wake();
  /// The plug-in asks for `rid` now (called before the catalogue marks it
  /// due). Asked while a transfer of it ends without a notice (an upload
  /// that found no content yet), it is tried again after, never dropped:
  /// the caller waits for a notice.
  void Requested(std::int32_t rid);
  void Stop();

  /// The progress of a running transfer of `rid` (both 0 when none).
  std::pair<std::int64_t, std::int64_t> ProgressOf(std::int32_t rid);

  /// Credentials for a resource's next attempt, from "AuthenticateResource":
  /// kept in memory only, never in the catalogue or a log.
  void SetLogin(std::int32_t rid, Login login);
  /// The keychain's credential for the resource's server, when the plug-in
  /// said to take it from there.
  void UseKeychain(std::int32_t rid);

 private:
  /// Transfers at once; each worker has its own connection cache.
  static constexpr int kWorkers = 6;

  void Run();
  /// Claims a few due resources no other worker has; empty when none. The
  /// catalogue is read for a batch of them when the queue of ready ones is
  /// empty.
  std::vector<ResourceRow> Claim(Catalogue& catalogue);
  /// Transfers one claimed resource; its claim ends once what came of it
  /// is in the catalogue.
  void Synchronize(Catalogue& catalogue, Transfer& transfer, ResourceRow row);
  /// Fetches; the result goes to the catalogue writer, which ends the claim.
  void Download(Catalogue& reader, Transfer& transfer, ResourceRow row, const Login& login);
  /// The login of a resource this one belongs to (a review folder), on the
  /// same server; none when there is none.
  Login InheritedLogin(Catalogue& catalogue, const ResourceRow& row);
  /// A folder resource: its feeds become its dependencies.
  /// `heldFeeds`: an earlier listing found feeds (a 404 now is a failure).
  void List(Transfer& transfer, ResourceRow row, const Login& login, bool heldFeeds);
  void EndClaim(std::int32_t rid);
  void Upload(Catalogue& catalogue, Transfer& transfer, ResourceRow& row, const Login& login);
  /// After an upload merged with the server's copy: what the server got
  /// becomes the local copy, unless a newer publish replaced `handedOver`.
  void KeepWritten(Catalogue& catalogue, std::int32_t rid, const std::string& handedOver,
                   const std::string& written);
  /// The keychain's login for the URL's server and that realm, if any.
  static Login KeptLogin(const std::string& url, const std::string& realm);
  /// A server refused `tried` (or asked for a login): the keychain's login
  /// for its realm when that is another, else the clients are asked.
  void AskForCredentials(Catalogue& catalogue, const ResourceRow& row, const std::string& realm,
                         const Login& tried);

  Notifier& notifier_;
  RetiredFiles retired_;  // before the writer, which hands it old copies
  CatalogueWriter writer_;
  std::vector<std::thread> workers_;
  std::set<std::int32_t> claimed_;  // queued or being transferred by some worker
  std::deque<ResourceRow> ready_;   // claimed, not yet taken by a worker
  std::mutex claiming_;             // one worker reads the catalogue for due rows at a time
  bool refilling_ = false;          // such a read is under way
  std::set<std::int32_t> endedWhileRefilling_;
  std::set<std::int32_t> askedAgain_;  // asked for while being transferred
  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> aborting_{false};  // set with stop_: transfers under way give up
  std::uint64_t generation_ = 0;       // counts the wake-ups
  std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> progress_;
  std::map<std::int32_t, Login> logins_;       // given by the plug-in
  std::map<std::int32_t, bool> waitingLogin_;  // a 401 was reported, no answer yet
};

}  // namespace korvo
