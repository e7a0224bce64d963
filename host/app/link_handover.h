#pragma once
// One window program per user for "verdant:" links: the first window run
// listens on a socket in the user's runtime folder; a later start that was
// given only links hands them over there and ends, instead of opening a
// second window. Only a peer of the same user is heard (SO_PEERCRED).

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace verdant {

/// The program's private folder of the user's runtime folder
/// ($XDG_RUNTIME_DIR/verdant, else /tmp/verdant-UID), made 0700 when
/// missing. Empty, with `why`, when it cannot be made or is not the user's
/// own private folder.
std::filesystem::path PrivateRuntimeFolder(std::string& why);

/// Hands the links to the program that listens; true when it took them all.
/// False (with `why` saying why, empty when none listens) otherwise.
bool HandOverLinks(const std::vector<std::string>& links, std::string& why);

/// The listening side: a thread accepts hand-overs and passes each link to
/// `deliver` on that thread; the caller moves it to its main thread.
class LinkListener {
 public:
  using Delivery = std::function<void(std::string link)>;
  /// Listens when no other program does; listening() says whether it does.
  explicit LinkListener(Delivery deliver);
  ~LinkListener();
  LinkListener(const LinkListener&) = delete;
  LinkListener& operator=(const LinkListener&) = delete;

  bool listening() const { return socket_ >= 0; }
  const std::string& failure() const { return failure_; }

 private:
  void Serve();
  void Answer(int peer);

  Delivery deliver_;
  std::filesystem::path path_;
  int socket_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string failure_;
  std::thread thread_;
};

}  // namespace verdant
