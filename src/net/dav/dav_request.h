#pragma once
// One WebDAV request through the host's "Conduit" table: a request file on
// its internet file system, its body written, its answer read into a local
// temporary file. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/dav/dav_open_file.h"
#include "net/http/http_header.h"

namespace vidadi::dav {

/// Which connection a request goes out on, and the credentials that its
/// login procedure is handed (may be null; the caller keeps them alive).
struct DavSession {
  std::int32_t connection = -1;
  void* credentials = nullptr;
};

struct DavRequestSpec {
  std::string url;
  std::string method;
  std::uint16_t mode = 1;  // VerdFileMode bits; without the read bit nothing is sent
  const std::string* body = nullptr;
  std::vector<HTTPHeader> headers;
  /// Reply headers to read (their values land in DavReply::headers, "" when absent).
  std::vector<std::string> replyHeaders;
  bool keepReply = false;  // keep the answer's bytes in a local file
  /// Instead of a local file, hands each block of the answer here as it
  /// comes; false stops reading and fails the request.
  std::function<bool(const char* bytes, std::size_t length)> onBytes;
  /// A bound on the kept answer; a longer one fails the request.
  std::int64_t maxReplyBytes = -1;
};

struct DavReply {
  std::int32_t status = 0;        // the HTTP status; 0 when none came
  std::int32_t networkError = 0;  // a ConduitNetworkError when the exchange failed
  std::vector<std::string> headers;
  std::unique_ptr<DavOpenFile> file;  // with keepReply, when the request succeeded
  std::string failure;                // why it failed, for messages
};

/// Sends the request. 0 when it was answered with a status of 200 to 299,
/// and also for 404 so that callers can tell "not found" from failure by
/// the status; -1 otherwise (no internet table, no answer, an answer cut
/// off, a status outside 200 to 299).
std::int32_t SendDavRequest(const DavSession& session, const DavRequestSpec& spec, DavReply& reply);

/// Sends every request of the batch at once, then reads their answers in
/// order: one result (as SendDavRequest's) and one reply per spec. The
/// caller keeps the batch small (each answer may wait in memory, up to a
/// few mebibytes, until it is read).
std::vector<std::int32_t> SendDavRequests(const DavSession& session,
                                          const std::vector<DavRequestSpec>& specs,
                                          std::vector<DavReply>& replies);

/// Uploads a local file with PUT (adding `headers`); true when the server
/// answered 200 to 299. False, with `why`, when nothing could be sent.
bool PutLocalFile(const DavSession& session, const std::string& url, SXFile local,
                  const std::vector<HTTPHeader>& headers, std::string& why);

}  // namespace vidadi::dav
