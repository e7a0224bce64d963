// The item operations of the WebDAV file system: locks, versions, history.
#include <algorithm>
#include <sstream>

#include "core/host/host_tables.h"
#include "net/codec/xml_escape.h"
#include "net/dav/dav_file_system.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

// Who holds our locks, as the lock body names the owner.
constexpr const char* kLockOwnerURL = "http://vidadi.example/verdant";

std::string LockBody() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:lockinfo xmlns:D=\"DAV:\">"
             "<D:lockscope><D:exclusive/></D:lockscope><D:locktype><D:write/></D:locktype>"
             "<D:owner><D:href>") +
         kLockOwnerURL + "</D:href></D:owner></D:lockinfo>";
}

constexpr const char* kVersionTreeBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><D:version-tree xmlns:D=\"DAV:\"><D:prop>"
    "<D:version-name/><D:creator-displayname/><D:comment/></D:prop></D:version-tree>";

// Cuts blanks, tabs and line ends from both ends. For " UNLOCK\r" first is 1 and last is 6, so
// substr(1, 6) gives "UNLOCK".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of nothing but whitespace ends here as an empty string, so find_last_not_of below has a
  // character to find.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::int32_t CHTTPFileSysImpl::Lock(const std::string& url) {
  DavReply reply;
  const std::string body = LockBody();
  DavRequestSpec spec{url, "LOCK", kFileModeRead};
  spec.body = &body;
  spec.headers.push_back({"Content-Type", "text/xml; charset=utf-8"});
  // DavAnswer::Finish adds one entry to the reply's headers for each name listed here, an empty
  // one when the server left the header out. That is why front() can be read below and why the
  // token is then tested for being empty.
  spec.replyHeaders = {"Lock-Token"};
  if (Request(spec, reply) != 0) return -1;
  // 201: the lock made an empty resource where there was none; it holds all the same.
  if (reply.status != 200 && reply.status != 201)
    return Fail("LOCK " + url + " was answered " + std::to_string(reply.status));
  const std::string token = Trimmed(reply.headers.front());
  if (token.empty()) return Fail("LOCK " + url + " was answered without a lock token");
  // The key is the URL without its trailing slashes, so both spellings of a folder's address share
  // one entry. Unlock has to erase under the same key. A second successful lock of the same URL
  // replaces the token.
  lockTokens_[MultistatusParser::WithoutTrailingSlashes(url)] = token;
  return 0;
}

std::int32_t CHTTPFileSysImpl::Unlock(const std::string& url) {
  // The server releases a lock only for its token, so without a stored one the call fails before
  // anything is sent.
  const std::string token = LockTokenOf(url);
  if (token.empty()) return Fail(url + " is not locked by this program");
  DavReply reply;
  DavRequestSpec spec{url, "UNLOCK", kFileModeRead};
  spec.headers.push_back({"Lock-Token", token});
  if (Request(spec, reply) != 0) return -1;
  if (reply.status != 204)
    return Fail("UNLOCK " + url + " was answered " + std::to_string(reply.status));
  // The token goes only after the 204. When the request fails or gets another status, it stays
  // stored and the unlock can be tried again.
  lockTokens_.erase(MultistatusParser::WithoutTrailingSlashes(url));
  return 0;
}

// Sets the comment with a PROPPATCH. An empty comment leaves the prop element empty, so the
// request then names no property to set.
std::int32_t CHTTPFileSysImpl::SetComment(const std::string& url, const std::string& comment) {
  if (!gHost.conduit) return -1;
  std::string body = "<?xml version=\"1.0\" ?><D:propertyupdate xmlns:D=\"DAV:\"><D:set><D:prop>";
  if (!comment.empty()) {
    body += "<D:comment>";
    // The text must be escaped, since a raw "<" or "&" in it would break the XML body.
    AppendEscapedUtf8(body, comment, XmlEscapeMode::kContent);
    body += "</D:comment>";
  }
  body += "</D:prop></D:set></D:propertyupdate>";
  DavReply reply;
  DavRequestSpec spec{url, "PROPPATCH", kFileModeRead};
  spec.body = &body;
  spec.headers.push_back({"Content-Type", "text/xml; charset=utf-8"});
  // A 404 can come with a result of 0, so it is tested for separately; otherwise a missing
  // resource would count as a success.
  if (Request(spec, reply) != 0 || reply.status == 404) return -1;
  return 0;
}

// Asks for the version tree with a REPORT and adds one map per listed entry to the history.
// Entries already in the vector stay, and on failure nothing is added.
std::int32_t CHTTPFileSysImpl::GetVersionHistory(
    const std::string& url, std::vector<std::map<std::string, std::string>>& history) {
  if (!gHost.conduit) return -1;
  const std::string body = kVersionTreeBody;
  std::int32_t status = 0;
  const auto listing = List(url, EntrySelection::kAll, "REPORT", &body, status);
  if (!listing) return -1;
  for (const auto& entry : listing->entries()) {
    std::map<std::string, std::string> item{{"URL", entry.url}};
    // Empty texts get no key, so callers must look a key up before they use it. The comment goes
    // by its own flag instead, which keeps an empty comment apart from an absent one.
    if (!entry.versions.checkedIn.empty()) item["checkedIn"] = entry.versions.checkedIn;
    if (!entry.versions.name.empty()) item["Name"] = entry.versions.name;
    if (!entry.versions.creator.empty()) item["Creator"] = entry.versions.creator;
    if (entry.versions.hasComment) item["Comment"] = entry.versions.comment;
    history.push_back(std::move(item));
  }
  return 0;
}

// Turns the Allow header of an OPTIONS answer into capability bits. A failed request gives 0, the
// same as a server that allows none of these methods.
std::int32_t CHTTPFileSysImpl::Versioning(const std::string& url) {
  DavReply reply;
  DavRequestSpec spec{url, "OPTIONS", kFileModeRead};
  spec.replyHeaders = {"Allow"};
  if (Request(spec, reply) != 0) return 0;
  std::vector<std::string> allowed;
  std::stringstream pieces(reply.headers.front());
  // Splitting at commas leaves blanks on the pieces: "OPTIONS, LOCK, UNLOCK" gives " LOCK" and "
  // UNLOCK", which match only once trimmed. This example sets kCanLock alone.
  for (std::string piece; std::getline(pieces, piece, ',');) allowed.push_back(Trimmed(piece));
  const auto has = [&](const char* name) {
    return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
  };
  std::int32_t bits = 0;
  // Locking needs both methods, since a lock that could not be given back would be of no use;
  // versions likewise need both of theirs.
  if (has("LOCK") && has("UNLOCK")) bits |= kCanLock;
  if (has("REPORT") && has("VERSION-CONTROL")) bits |= kCanVersion;
  if (has("SEARCH")) bits |= kCanSearch;
  if (has("CHECKOUT")) bits |= kCanCheckOut;
  if (has("CHECKIN")) bits |= kCanCheckIn;
  return bits;
}

// Chooses the operation by its exact, case-sensitive name. The result is 0 or -1, except for
// "versioning", which answers with the bits of Versioning.
std::int32_t CHTTPFileSysImpl::PerformItemOperation(
    const std::string& url, const std::string& operation,
    std::map<std::string, std::string>* parameters,
    std::vector<std::map<std::string, std::string>>* history) {
  // Sends a request without a body, along with the lock headers for the URL, and accepts just the
  // one wanted status. Any other fails, even another from 200 to 299.
  const auto simple = [&](const char* method, std::int32_t wanted) -> std::int32_t {
    DavReply reply;
    DavRequestSpec spec{url, method, kFileModeRead};
    spec.headers = LockHeaders(url);
    if (Request(spec, reply) != 0) return -1;
    if (reply.status != wanted)
      return Fail(std::string(method) + " " + url + " was answered " +
                  std::to_string(reply.status));
    return 0;
  };
  if (operation == "lock") return Lock(url);
  if (operation == "unlock") return Unlock(url);
  if (operation == "checkout") {
    // The outcome of VERSION-CONTROL is ignored here, and the status of CHECKOUT alone decides.
    // The check-in below does stop when it is refused.
    DavReply ignored;
    (void)Request(DavRequestSpec{url, "VERSION-CONTROL", kFileModeRead}, ignored);
    return simple("CHECKOUT", 200);
  }
  if (operation == "checkin") {
    DavReply reply;
    if (Request(DavRequestSpec{url, "VERSION-CONTROL", kFileModeRead}, reply) != 0 ||
        reply.status != 200)
      return Fail("VERSION-CONTROL " + url + " was refused; nothing was checked in");
    // The comment is sent before CHECKIN, and its failure does not stop the check-in. Null
    // parameters skip this step, while parameters without "Comment" pass an empty text.
    if (parameters != nullptr) {
      const auto comment = parameters->find("Comment");
      (void)SetComment(url, comment != parameters->end() ? comment->second : std::string());
    }
    return simple("CHECKIN", 201);
  }
  if (operation == "uncheckout") return simple("UNCHECKOUT", 200);
  if (operation == "history") {
    std::vector<std::map<std::string, std::string>> found;
    const std::int32_t result = GetVersionHistory(url, found);
    // The caller's list is replaced, not added to, and ends up empty when the query failed. With a
    // null list the result still tells whether the query worked.
    if (history != nullptr) *history = std::move(found);
    return result;
  }
  if (operation == "versioning") return Versioning(url);
  return Fail("\"" + operation + "\" is not an operation of WebDAV folders");
}

}  // namespace vidadi::dav
