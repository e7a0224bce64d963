#pragma once
// The exchanges of one web document with its server while the user waits
// for them (opening it, saving it). The document's file system sends the
// requests; the host, which carries them, gives them limits that fit a
// user at a waiting cursor, sends a save only on the condition that the
// server's copy is still the one read, and remembers what the server
// answered, so that a failure can be told in words.
//
// Main thread only; scopes nest (the innermost one for an address counts).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/net/http_transfer.h"

namespace verdant {

/// How long a user waits for a web document's server: to connect, and for
/// the server to say anything at all (a download or upload that keeps
/// moving is never cut).
inline constexpr std::uint32_t kWebConnectMs = 15000;
inline constexpr std::uint32_t kWebSilenceMs = 30000;

/// What identifies the server's copy of a document: its strong entity tag,
/// else its modification date, as the server sent them ("" when not).
struct WebValidator {
  std::string etag;
  std::string lastModified;
  bool empty() const { return etag.empty() && lastModified.empty(); }
};

/// What the server last answered for the address inside a scope.
struct WebAnswer {
  std::string verb;
  std::int32_t status = 0;        // 0: no answer
  std::int32_t networkError = 0;  // a ConduitNetworkError
  std::string errorText;          // the transfer's own words for it
  WebValidator validator;         // of the answer (a weak tag is left out)
};

/// While it lives, the requests made for `url` are limited to the times
/// above (or the connection's, when shorter), and a PUT carries If-Match
/// (If-Unmodified-Since without a tag) for `condition` when one is given.
class StWebExchange {
 public:
  explicit StWebExchange(std::string url, WebValidator condition = {});
  ~StWebExchange();
  StWebExchange(const StWebExchange&) = delete;
  StWebExchange& operator=(const StWebExchange&) = delete;

  /// The last answer to `verb` for the address in this scope, if any came.
  std::optional<WebAnswer> Last(const std::string& verb) const;

  /// Why the last request for the address got no answer, in words that
  /// name the address (a time-out, a server out of reach); "" when it had
  /// one.
  std::string Failure() const;

 private:
  friend void ApplyWebExchange(HttpRequestSpec& spec);
  friend void NoteWebAnswer(const HttpRequestSpec& spec, HttpTransfer& transfer);
  friend bool RecallWebLogin(const HttpRequestSpec&, const HttpChallenge&, HttpCredentials&);
  friend void KeepWebLogin(const HttpRequestSpec&, const HttpChallenge&, const HttpCredentials&);
  struct Login {
    bool proxy = false;
    std::string server, realm;
    HttpCredentials credentials;
  };
  /// The innermost scope for the address, or null.
  static StWebExchange* For(const std::string& url);

  std::string url_;       // as given
  std::string compared_;  // as compared (see SameWebAddress)
  WebValidator condition_;
  std::optional<WebAnswer> lastGet_, lastPut_, last_;
  std::vector<std::unique_ptr<Login>> logins_;
  StWebExchange* outer_;
};

/// For the Conduit service: gives a request made inside a scope for its
/// address the scope's limits and condition; then notes what came back.
void ApplyWebExchange(HttpRequestSpec& spec);
void NoteWebAnswer(const HttpRequestSpec& spec, HttpTransfer& transfer);
/// The login the user gave for this server and realm earlier in the scopes
/// of the address (one open or save sends several requests: the user is
/// asked once). False when there is none.
bool RecallWebLogin(const HttpRequestSpec& spec, const HttpChallenge& challenge,
                    HttpCredentials& credentials);
/// Keeps a login the user gave, until the outermost scope of the address
/// ends (its password is wiped then).
void KeepWebLogin(const HttpRequestSpec& spec, const HttpChallenge& challenge,
                  const HttpCredentials& credentials);

/// Whether two web addresses name one resource: the same after their scheme
/// and host are put in lower case, percent escapes decoded, and a default
/// port, a fragment and dot segments dropped.
bool SameWebAddress(const std::string& a, const std::string& b);

}  // namespace verdant
