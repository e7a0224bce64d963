#pragma once
// One transfer at a time over HTTP(S) (libcurl, one handle kept so that
// connections are reused) or to a local or mounted folder (file: URLs).

#include <curl/curl.h>

#include <sys/types.h>
#include <atomic>
#include <cstdint>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace korvo {

struct Login {
  std::string user;
  std::string password;
  bool given() const { return !user.empty() || !password.empty(); }
};

struct TransferResult {
  long status = 0;    // HTTP status (200 for a local file done); 0 = no reply
  std::string error;  // why there was no reply
  std::string body;
  std::string etag;
  std::string lastModified;
  std::string realm;  // of a 401's WWW-Authenticate
  bool full = false;  // a local write failed for want of room
  std::vector<std::pair<std::string, std::string>> headers;
};

/// Bytes so far and expected (0 when unknown), while a transfer runs.
using Progress = std::function<void(std::int64_t soFar, std::int64_t size)>;

/// The parent folder URL of a URL path, ending in "/" ("" at the root).
std::string ParentURL(const std::string& url);

class Transfer {
 public:
  Transfer();
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// A conditional GET when an ETag or a date is given (304 then means
  /// unchanged). A reply above `limit` bytes is cut off with an error.
  TransferResult Get(const std::string& url, const std::string& etag,
                     const std::string& lastModified, const Login& login, const Progress& progress,
                     std::int64_t limit = kMaxBody);
  /// The server's copy as it is now, uncompressed, with its exact ETag
  /// (for a local file, one made of its identity, size and time).
  TransferResult Read(const std::string& url, const Login& login, std::int64_t limit = kMaxBody);
  /// PUT, making missing folders (MKCOL) when the server says they are
  /// missing; but never `keptFolder` (a folder URL above `url`) or one
  /// above it: when that one is missing the PUT fails (404). `condition`
  /// ("If-Match: ETAG", "If-None-Match: *") goes with every PUT; one that
  /// does not hold answers 412 (a local file is checked the same way).
  TransferResult Put(const std::string& url, const std::string& bytes, const Login& login,
                     const std::string& keptFolder = {}, const std::string& condition = {});
  TransferResult Delete(const std::string& url, const Login& login);
  /// A WebDAV listing of a folder's direct members (PROPFIND, depth 1).
  TransferResult Propfind(const std::string& url, const Login& login);

  /// A transfer under way gives up once the flag is set (shutting down).
  void SetAbortFlag(const std::atomic<bool>* abort) { abort_ = abort; }

  static constexpr std::int64_t kMaxBody = std::int64_t{256} << 20;

 private:
  TransferResult Perform(const std::string& verb, const std::string& url, const std::string* upload,
                         const std::vector<std::string>& headers, const Login& login,
                         const Progress& progress, std::int64_t limit = kMaxBody);

  CURL* curl_;
  const std::atomic<bool>* abort_ = nullptr;
};

/// The local path of a file: URL (or an absolute path); "" for any other.
std::string LocalPathOf(const std::string& url);

/// The file mode mask of the user who started the program (read once at
/// start, before the program makes its own files private): folders and
/// files it puts into a local or shared folder (a review folder the other
/// reviewers read) follow it.
void SetSharedFileMask(mode_t mask);

}  // namespace korvo
