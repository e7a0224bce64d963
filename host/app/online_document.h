#pragma once
// A document on a web server that the external window is started for, as a
// web browser hands one over: fetched once into a private folder of the
// user's cache, opened from there, and removed when the run ends.

#include <filesystem>
#include <string>

namespace verdant {

class OnlineDocument {
 public:
  /// Fetches `url` (http or https) into a new folder of
  /// $XDG_CACHE_HOME/verdant/online, readable by the user alone. Waits on
  /// the calling thread; the server may stay silent a minute at most.
  /// Redirections to other web addresses are followed, five at most. A
  /// reply that is not a PDF document, or a failure, leaves no file and
  /// says why in failure(). The fetched copy is known by `url` from then on
  /// (OnlineCopyAddress).
  explicit OnlineDocument(const std::string& url);
  ~OnlineDocument();
  OnlineDocument(const OnlineDocument&) = delete;
  OnlineDocument& operator=(const OnlineDocument&) = delete;

  /// The fetched file; empty when it failed.
  std::string path() const { return failure_.empty() ? path_.string() : std::string(); }
  /// Why it failed, naming the address; empty when fetched.
  const std::string& failure() const { return failure_; }

 private:
  void Fetch(const std::string& url);

  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string failure_;
};

}  // namespace verdant
