#pragma once
// One window program per user: the first window run listens on a socket in
// the user's runtime folder; a later start given files or "verdant:" links
// hands them over there and ends, so that a document is never open in two
// programs at once and the running one brings its window forward. Only a
// peer of the same user is heard (SO_PEERCRED), and what one peer may hand
// over is bounded in count, size and time; peers are served side by side,
// so one that stalls never holds up the next start.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace verdant {

/// The most files and links one start may hand over.
inline constexpr std::size_t kMaxHandOverItems = 256;
/// The most bytes they may take together.
inline constexpr std::size_t kMaxHandOverBytes = std::size_t{4} << 20;
/// The time one hand-over may take, from its connection to its last byte.
inline constexpr std::chrono::seconds kHandOverTime{10};
/// Hand-overs read at once; a new one beyond them ends the one waited on longest.
inline constexpr std::size_t kMaxHandOverPeers = 16;

/// The program's private folder of the user's runtime folder
/// ($XDG_RUNTIME_DIR/verdant, else /tmp/verdant-UID), made 0700 when
/// missing. Empty, with `why`, when it cannot be made or is not the user's
/// own private folder.
std::filesystem::path PrivateRuntimeFolder(std::string& why);

/// Hands the items ("verdant:" links, absolute paths of files) to the
/// program that listens; true when it took them all. False with `why`
/// saying why (empty when none listens: this start opens them itself).
bool HandOverToRunningCopy(const std::vector<std::string>& items, std::string& why);

/// The listening side: a thread reads hand-overs and passes the items of
/// each whole one to `deliver` on that thread; the caller moves them to its
/// main thread. A hand-over that breaks a bound is refused whole, with the
/// reason going back to its start.
class LinkListener {
 public:
  using Delivery = std::function<void(std::vector<std::string> items)>;
  /// Listens when no other program does; listening() says whether it does.
  explicit LinkListener(Delivery deliver);
  ~LinkListener();
  LinkListener(const LinkListener&) = delete;
  LinkListener& operator=(const LinkListener&) = delete;

  bool listening() const { return socket_ >= 0; }
  const std::string& failure() const { return failure_; }

 private:
  class Peer;

  void Serve();

  Delivery deliver_;
  std::filesystem::path path_;
  int socket_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string failure_;
  std::thread thread_;
};

}  // namespace verdant
