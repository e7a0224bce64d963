/*
 * Reads, writes, deletes and lists resources, either on an HTTP server or in the local file
 * system. Get, Read, Put and Delete ask LocalPathOf first: a local path is served with file calls
 * that report HTTP-like statuses, and the rest goes through Perform. Perform sets up the one
 * libcurl handle anew for each request and passes a Call on its stack to the callbacks, which fill
 * in the TransferResult. Since the handle is shared by the requests of a Transfer, they must run
 * one after another.
 */
#include "synchronizer/transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvo {

namespace {

// What the callbacks share during one curl_easy_perform. The pointers are borrowed from Perform
// and its caller and must outlive that call; upload is null when the request has no body.
struct Call {
  std::string* body;
  TransferResult* result;
  const Progress* progress;
  const std::atomic<bool>* abort;
  const std::string* upload = nullptr;
  std::size_t uploaded = 0;
  std::int64_t limit = Transfer::kMaxBody;
};

// Strips line ends and spaces behind and spaces in front, so a header value such as " 42\r\n"
// becomes "42". Text of spaces alone becomes empty.
std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto* call = static_cast<Call*>(data);
  // Checked before appending, so the body never grows past the limit. With a limit of 100 and 90
  // bytes held, 10 more are taken but 11 are refused. Returning less than was offered makes
  // libcurl end the transfer with an error, and Perform then drops the body.
  if (static_cast<std::int64_t>(call->body->size() + size * count) > call->limit) return 0;
  call->body->append(bytes, size * count);
  return size * count;
}

std::size_t OnHeader(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto* call = static_cast<Call*>(data);
  const std::string line(bytes, size * count);
  if (line.rfind("HTTP/", 0) == 0) call->result->headers.clear();  // a new reply (after a 100)
  const auto colon = line.find(':');
  // The status line and the blank line that ends the headers usually have no colon. They still
  // have to be reported as fully consumed, or libcurl would abort.
  if (colon == std::string::npos) return size * count;
  std::string name = line.substr(0, colon);
  const std::string value = Trim(line.substr(colon + 1));
  // Header names are case-insensitive, so they are stored and compared in lower case. The cast to
  // unsigned char is needed because tolower is undefined for negative values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  call->result->headers.emplace_back(name, value);
  if (name == "etag") call->result->etag = value;
  if (name == "last-modified") call->result->lastModified = value;
  if (name == "www-authenticate") {
    const auto realm = value.find("realm=\"");
    if (realm != std::string::npos) {
      // The 7 is the length of realm=" with its quote. In Basic realm="Files" the match is at 6,
      // the text starts at 13 and the closing quote is at 18, which gives 18 - 6 - 7 = 5
      // characters. Without a closing quote the length is huge and substr takes the rest.
      const auto end = value.find('"', realm + 7);
      call->result->realm = value.substr(realm + 7, end - realm - 7);
    }
  }
  return size * count;
}

std::size_t OnUpload(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* call = static_cast<Call*>(data);
  // Gives out the smaller of the room offered and what is left. A 10-byte body with room for 4
  // goes out as 4, 4 and 2; after that the result is 0, which means the end of the body.
  const std::size_t n = std::min(size * count, call->upload->size() - call->uploaded);
  std::memcpy(buffer, call->upload->data() + call->uploaded, n);
  call->uploaded += n;
  return n;
}

int OnProgress(void* data, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t) {
  auto* call = static_cast<Call*>(data);
  // A result other than zero makes libcurl stop the transfer. libcurl also calls this while no
  // data flows, so a stalled transfer notices the flag too.
  if (call->abort != nullptr && call->abort->load()) return 1;  // shutting down
  if (*call->progress) (*call->progress)(downNow, downTotal);
  return 0;
}

// Shared by all Transfer objects, hence atomic. With 022, new folders get 0777 & ~022 = 0755 and
// new files 0666 & ~022 = 0644.
std::atomic<mode_t> gSharedMask{022};

/// The identity of a local file as an ETag: another write changes it.
std::string LocalTag(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return "\"" + std::to_string(info.st_ino) + "-" + std::to_string(info.st_size) + "-" +
         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "\"";
}

/// Whether a local file is as `condition` asks ("" asks nothing).
bool LocalConditionHolds(const std::string& path, const std::string& condition) {
  static const std::string kMatch = "If-Match: ", kNoneMatch = "If-None-Match: *";
  // LocalTag is empty when the file cannot be found, so an empty tag means that there is nothing
  // to overwrite.
  if (condition == kNoneMatch) return LocalTag(path).empty();
  if (condition.rfind(kMatch, 0) == 0) return LocalTag(path) == condition.substr(kMatch.size());
  return true;
}

/// Writes the whole file and makes sure it reached the disk; the reason
/// (no room, a file too large) in `why` when it did not.
bool WriteWholeFile(const std::string& path, const std::string& bytes, mode_t mode,
                    std::string& why, int& failure) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    failure = errno;
    why = "cannot write " + path + ": " + std::strerror(failure);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so each round goes on from the offset reached. A call
    // interrupted by a signal is repeated.
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  const bool whole = done == bytes.size() && fsync(fd) == 0;
  // Saved before close, which may overwrite errno.
  failure = errno;
  const bool closed = close(fd) == 0;
  if (whole && closed) return true;
  // Everything was written and synced but close failed, so the reason is the one close left in
  // errno.
  if (whole) failure = errno;
  why = "cannot write " + path + ": " + std::strerror(failure);
  return false;
}

TransferResult LocalPut(const std::string& path, const std::string& bytes,
                        const std::string& keptFolder, const std::string& condition) {
  TransferResult result;
  std::error_code error;
  // Checked before anything is created: create_directories below would otherwise bring the missing
  // folder back.
  if (!keptFolder.empty() && !std::filesystem::is_directory(keptFolder, error)) {
    result.status = 404;
    result.error = "the folder " + keptFolder + " is gone";
    return result;
  }
  // What goes into the folder is the other reviewers' to read too: folders
  // and files take the user's own mask, not this program's private one.
  const mode_t mask = gSharedMask.load();
  // The missing folders are noted before they are created, so that only new ones get their mode
  // changed. If /a exists and the file is /a/b/c/f, this holds /a/b/c and then /a/b; the chmod
  // loop walks it backwards, from the top down.
  std::vector<std::filesystem::path> made;
  for (std::filesystem::path folder = std::filesystem::path(path).parent_path();
       !folder.empty() && folder != folder.root_path() && !std::filesystem::exists(folder, error);
       folder = folder.parent_path())
    made.push_back(folder);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
    (void)!chmod(folder->c_str(), 0777 & ~mask);
  // Written beside its target, so the rename stays within one folder and readers see either the
  // old file or the whole new one.
  const std::string temporary = path + ".part";
  // A partial file never stays behind to fill the folder: it is removed
  // whenever it does not become the file.
  if (int why = 0; !WriteWholeFile(temporary, bytes, 0666 & ~mask, result.error, why)) {
    std::filesystem::remove(temporary, error);
    // No space, quota used up or file too large: these set full. The status stays 0, as no reply
    // was formed.
    result.full = why == ENOSPC || why == EDQUOT || why == EFBIG;
    return result;
  }
  (void)!chmod(temporary.c_str(), 0666 & ~mask);
  // Tested after the slow write and just before the rename, so a change made while the bytes were
  // being written is noticed.
  if (!LocalConditionHolds(path, condition)) {
    std::filesystem::remove(temporary, error);
    result.status = 412;
    result.error = path + " changed meanwhile";
    return result;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    result.error = "cannot replace " + path + ": " + error.message();
    std::filesystem::remove(temporary, error);
    return result;
  }
  result.status = 201;
  return result;
}

}  // namespace

void SetSharedFileMask(mode_t mask) { gSharedMask = mask & 0777; }

std::string ParentURL(const std::string& url) {
  const auto scheme = url.find("://");
  const auto pathStart = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
  if (pathStart == std::string::npos) return "";
  const auto slash =
      url.rfind('/', url.size() > 1 && url.back() == '/' ? url.size() - 2 : url.npos);
  if (slash == std::string::npos || slash <= pathStart) return "";
  return url.substr(0, slash + 1);
}

std::string LocalPathOf(const std::string& url) {
  if (url.rfind("file://", 0) == 0) return url.substr(7);
  if (!url.empty() && url[0] == '/') return url;
  return "";
}

Transfer::Transfer() : curl_(curl_easy_init()) {}
Transfer::~Transfer() { curl_easy_cleanup(curl_); }

TransferResult Transfer::Perform(const std::string& verb, const std::string& url,
                                 const std::string* upload, const std::vector<std::string>& headers,
                                 const Login& login, const Progress& progress, std::int64_t limit) {
  TransferResult result;
  Call call{&result.body, &result, &progress, abort_, upload};
  call.limit = limit;
  // Clears the options of the previous request, such as its verb, login and upload, but keeps open
  // connections for reuse.
  curl_easy_reset(curl_);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals, which would affect the whole process when several threads
  // run.
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, "KorvoResourceSynchronizer/8.0");
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 15L);
  // A server that stalls is given up on after half a minute without a byte.
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &call);
  curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &call);
  curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &call);
  curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
  // Replaces only the word sent as the method; whether a body goes along is decided by the upload
  // options below.
  if (verb != "GET") curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, verb.c_str());
  if (upload != nullptr) {
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &OnUpload);
    curl_easy_setopt(curl_, CURLOPT_READDATA, &call);
    curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload->size()));
  }
  if (login.given()) {
    curl_easy_setopt(curl_, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    curl_easy_setopt(curl_, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, login.password.c_str());
  }
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, list);
  const CURLcode code = curl_easy_perform(curl_);
  // libcurl does not copy the header list, so it can be freed only once the transfer has ended.
  curl_slist_free_all(list);
  // This covers transport failures and aborts by the callbacks. A reply such as 404 or 412 is
  // CURLE_OK here and reaches the caller through its status.
  if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    result.status = 0;
    result.body.clear();
    return result;
  }
  curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
  return result;
}

TransferResult Transfer::Get(const std::string& url, const std::string& etag,
                             const std::string& lastModified, const Login& login,
                             const Progress& progress, std::int64_t limit) {
  // A local file is read whole and answers 200 with its tag, whatever etag and lastModified say.
  if (const std::string path = LocalPathOf(url); !path.empty()) {
    TransferResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      result.status = 404;
      return result;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    result.body = bytes.str();
    result.status = 200;
    result.etag = LocalTag(path);
    if (static_cast<std::int64_t>(result.body.size()) > limit) {
      // Starts from a fresh result, so the status returns to 0 and neither body nor tag remains
      // beside the error.
      result = TransferResult{};
      result.error = "the file is larger than " + std::to_string(limit) + " bytes";
    }
    return result;
  }
  std::vector<std::string> headers;
  if (!etag.empty()) headers.push_back("If-None-Match: " + etag);
  if (!lastModified.empty()) headers.push_back("If-Modified-Since: " + lastModified);
  return Perform("GET", url, nullptr, headers, login, progress, limit);
}

TransferResult Transfer::Read(const std::string& url, const Login& login, std::int64_t limit) {
  if (!LocalPathOf(url).empty()) return Get(url, {}, {}, login, {}, limit);
  // Uncompressed: a compressed reply's ETag is not the file's, and the PUT
  // that follows is compared with the file's.
  return Perform("GET", url, nullptr, {"Accept-Encoding: identity", "Cache-Control: no-cache"},
                 login, {}, limit);
}

TransferResult Transfer::Put(const std::string& url, const std::string& bytes, const Login& login,
                             const std::string& keptFolder, const std::string& condition) {
  if (const std::string path = LocalPathOf(url); !path.empty())
    return LocalPut(path, bytes, keptFolder.empty() ? std::string() : LocalPathOf(keptFolder),
                    condition);
  std::vector<std::string> headers;
  if (!condition.empty()) headers.push_back(condition);
  TransferResult result = Perform("PUT", url, &bytes, headers, login, {});
  if (result.status != 409 && result.status != 404) return result;
  // The folders are missing: make them from the top down (below the kept
  // one), then put again.
  std::vector<std::string> missing;
  for (std::string parent = ParentURL(url);
       !parent.empty() && (keptFolder.empty() || parent.size() > keptFolder.size());
       parent = ParentURL(parent))
    missing.insert(missing.begin(), parent);
  for (const std::string& folder : missing) {
    const TransferResult made = Perform("MKCOL", folder, nullptr, {}, login, {});
    // Only a refused login ends the loop, and its result carries the realm. Other answers are
    // passed over, since a folder that exists already also refuses MKCOL; the last PUT shows
    // whether the path is complete.
    if (made.status == 401) return made;
  }
  return Perform("PUT", url, &bytes, headers, login, {});
}

TransferResult Transfer::Delete(const std::string& url, const Login& login) {
  if (const std::string path = LocalPathOf(url); !path.empty()) {
    TransferResult result;
    // A file that is already gone counts as deleted.
    result.status = std::remove(path.c_str()) == 0 || errno == ENOENT ? 204 : 0;
    if (result.status == 0) result.error = std::strerror(errno);
    return result;
  }
  return Perform("DELETE", url, nullptr, {}, login, {});
}

TransferResult Transfer::Propfind(const std::string& url, const Login& login) {
  static const std::string kAskForTypes =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>";
  // The query travels as the upload body under the PROPFIND verb. A depth of 1 covers the folder
  // itself as well as its members.
  return Perform("PROPFIND", url, &kAskForTypes,
                 {"Depth: 1", "Content-Type: application/xml; charset=utf-8"}, login, {});
}

}  // namespace korvo
