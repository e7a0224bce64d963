/*
 * Keeps the reviewers' FDF files of one review in a WebDAV folder, with requests sent over the
 * shared connection under this folder's own login. A sync starts with Begin, then List records the
 * names it finds, and MakeFolder, WriteOnce and SendAfterClosing use that record to skip work
 * already done. Prefetch stores fetched bytes that OpenFDF later takes out; the FDF is opened from
 * a local temporary copy, which stays until CloseFDF or the destructor removes it. Comments going
 * out are exported through such a copy too, then PUT at once or handed to a DavClosingSend.
 * Failures come back as a FolderProblem.
 */
#include "review/store/dav_review_folder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_file_system.h"
#include "net/dav/dav_request.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/dav_closing_send.h"
#include "verd_files.h"

namespace vidadi {

namespace {

using dav::CHTTPFileSysImpl;
using dav::DavItemProperties;
using dav::DavReply;
using dav::DavRequestSpec;
using dav::DavSession;

constexpr std::size_t kURLBuffer = 2048;
// A reviewer's comments are a few kilobytes to a few megabytes; a file far
// beyond that is no reviewer file, and is not read into memory.
constexpr std::int64_t kMaxFileBytes = 64LL * 1024 * 1024;
constexpr const char kFDFHeader[] = "%FDF-";
constexpr const char kFDFMediaType[] = "application/vnd.fdf";
// An FDF copy on the disk is whole once it is there: no waiting for a
// writer to finish it.
const FdfRetryWaits kNoWaits{std::chrono::milliseconds(0), std::chrono::milliseconds(0), 1};

// Answers 0 to 15, or -1 for a character that is no hex digit, which Decoded takes as a broken
// escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The text with its escapes decoded; false for a "%" that starts none.
bool Decoded(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // The bounds are checked before each look ahead, so a text ending in "%4" gives low = -1 and
    // is refused instead of read past its end. "%2F" gives 2 * 16 + 15 = 47, the slash.
    const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(high * 16 + low));
    // Steps over the two digits, so that decoded output is not decoded again: "%2541" becomes
    // "%41", not "A".
    i += 2;
  }
  return true;
}

/// A file name as one path segment: every byte but the unreserved ones escaped.
std::string Encoded(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    // Bytes of 0x80 and up may be negative as a plain char, which isalnum must not be given and
    // which would index kHex below zero. As unsigned, 0xC3 becomes "%C3". A slash becomes "%2F",
    // so a name cannot add a level to the path.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  return out;
}

/// "scheme://authority" and the path after it.
void SplitOrigin(const std::string& url, std::string& origin, std::string& path) {
  const std::size_t start = url.find("://");
  const std::size_t slash =
      start == std::string::npos ? std::string::npos : url.find('/', start + 3);
  origin = slash == std::string::npos ? url : url.substr(0, slash);
  path = slash == std::string::npos ? std::string("/") : url.substr(slash);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Reads the fields as UTC, with no time zone applied, and counts seconds since 1970: January 2nd
// 1970, 00:01:00 gives 86400 + 60 = 86460.
FileDate DateOf(const DateTimeRec& date) {
  namespace chrono = std::chrono;
  const chrono::sys_days day = chrono::year_month_day(
      chrono::year(date.year), chrono::month(static_cast<unsigned>(date.month)),
      chrono::day(static_cast<unsigned>(date.day)));
  const auto moment =
      day + chrono::hours(date.hour) + chrono::minutes(date.minute) + chrono::seconds(date.second);
  return FileDate{moment.time_since_epoch().count(), 0};
}

/// A local temporary file, removed with the holder unless it was handed on.
class LocalCopy {
 public:
  LocalCopy() {
    disk_ = gHost.support->DefaultFileSystem();
    path_ = gHost.support->CreateTempFile(disk_, ".fdf");
  }
  ~LocalCopy() { Remove(disk_, path_); }
  LocalCopy(const LocalCopy&) = delete;
  LocalCopy& operator=(const LocalCopy&) = delete;

  // A null path means the copy was handed on by Release, so there is nothing to do. The file goes
  // before its path, since removing it needs the path; the two steps are guarded apart so that a
  // failed removal does not keep the path from being released.
  static void Remove(SXFileSys disk, SXPath path) {
    if (path == nullptr) return;
    // A temporary copy: failing to remove it loses nothing of the user's.
    WarnOfHostError("remove a temporary copy of a review file", "",
                    [&] { gHost.support->RemoveFile(disk, path); });
    WarnOfHostError("let go of a temporary copy's path", "",
                    [&] { gHost.support->ReleasePath(disk, path); });
  }
  SXFileSys disk() const { return disk_; }
  SXPath path() const { return path_; }
  // Leaves null behind, so the destructor no longer removes the file: whoever takes the path must
  // call Remove with it later.
  SXPath Release() { return std::exchange(path_, nullptr); }

  void Write(const std::string& bytes) {
    SXFile file = nullptr;
    const std::int32_t opened = gHost.support->OpenFile(
        disk_, path_, kFileModeWrite | kFileModeCreate | kFileModeRead, &file);
    if (opened != 0 || file == nullptr) RaiseAnsweredError(FileErrorCode(kFileErrCannotOpen));
    // A host error is held back until the file is closed, then raised again, so that a failed
    // write does not leave the file open. Read does the same.
    const std::int32_t code = CatchHostError([&] {
      std::size_t written = 0;
      // One call may write less than it was asked to: of 100 bytes it may take 60, and the next
      // turn offers the remaining 40. A call that takes none is raised as an error, since the loop
      // would otherwise not end.
      while (written < bytes.size()) {
        const std::size_t now =
            gHost.support->WriteFileBytes(file, bytes.data() + written, bytes.size() - written);
        if (now == 0) RaiseAnsweredError(FileErrorCode(kFileErrIO));
        written += now;
      }
    });
    gHost.support->CloseFile(file);
    Reraise(code);
  }

  std::string Read() const {
    SXFile file = nullptr;
    if (gHost.support->OpenFile(disk_, path_, kFileModeRead, &file) != 0 || file == nullptr)
      RaiseAnsweredError(FileErrorCode(kFileErrCannotOpen));
    std::string bytes;
    const std::int32_t code = CatchHostError([&] {
      char chunk[64 * 1024];
      for (;;) {
        const std::size_t got = gHost.support->ReadFileBytes(file, chunk, sizeof chunk);
        if (got == 0) break;
        bytes.append(chunk, got);
      }
    });
    gHost.support->CloseFile(file);
    Reraise(code);
    return bytes;
  }

 private:
  SXFileSys disk_ = nullptr;
  SXPath path_ = nullptr;
};

}  // namespace

// The login is built from the member, because the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so folderURL_ must stay declared ahead of
// login_.
DavReviewFolder::DavReviewFolder(std::string folderURL)
    : folderURL_(std::move(folderURL)), login_(folderURL_) {}

// Forgetting the wait first means its callback cannot run once this folder is gone. The loop then
// closes the FDFs that callers left open, each before its file is removed. It calls the base
// class's CloseFDF, since this class's own erases from copies_, which would break the loop over
// it.
DavReviewFolder::~DavReviewFolder() {
  DavClosingSend::Forget(waitingOnSend_);
  for (const auto& [fdf, copy] : copies_) {
    ReviewFolder::CloseFDF(fdf);
    LocalCopy::Remove(gHost.support->DefaultFileSystem(), copy);
  }
}

// Answers the address in the form the other methods count on: canonical, scheme and server in
// lower case, with a slash at the end. An empty answer means the text was refused, and `why` says
// the reason.
std::string DavReviewFolder::FolderURLOf(const std::string& text, std::string& why) {
  if (!gHost.conduit) {
    why = "this program offers no HTTP service";
    return {};
  }
  ConduitURLParts parts{};
  parts.size = sizeof parts;
  if (gHost.conduit->SplitURL(text.c_str(), &parts) != kConduitURLOk ||
      (parts.kind != kConduitURLHttp && parts.kind != kConduitURLHttps) || parts.host.length <= 0) {
    why = "a WebDAV folder's address begins with http:// or https:// and names its server";
    return {};
  }
  // WhereIs appends file names to the end of this address, so with a query or fragment present a
  // name would land in that part instead of in the path.
  if (parts.query.length > 0 || parts.fragment.length > 0) {
    why = "a folder's address has no \"?\" or \"#\" part";
    return {};
  }
  char buffer[kURLBuffer];
  std::size_t size = sizeof buffer;
  std::size_t length = 0;
  if (!gHost.conduit->CanonicalizeURL(text.c_str(), buffer, &size, &length)) {
    why = "the address cannot be read as a URL";
    return {};
  }
  std::string url(buffer, length);
  // Scheme and server in one letter case, so that the store's files and
  // the listing's entries compare as the same place.
  const std::size_t path = url.find('/', url.find("://") + 3);
  // When no slash follows the server, `path` is npos and the minimum lowers the whole text. The
  // path itself keeps its case, since a server may tell /Rev from /rev.
  for (std::size_t i = 0; i < std::min(path, url.size()); ++i)
    url[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  // WhereIs joins the address and a name with nothing between them, so without this slash "Rev"
  // and "Ann.fdf" would run together as "RevAnn.fdf".
  if (url.back() != '/') url += '/';
  return url;
}

// Answers the decoded name of an entry directly inside the folder, or empty for anything else.
// Paths are compared decoded, since a server may escape differently: folder /a%20b/ and entry /a
// b/Ann.fdf give "Ann.fdf". Servers compare without regard to case, paths with it. The folder's
// own entry is no longer than the folder and so gives empty.
std::string DavReviewFolder::ChildName(const std::string& folderURL, const std::string& entryURL) {
  std::string folderOrigin, folderPath, entryOrigin, entryPath;
  SplitOrigin(folderURL, folderOrigin, folderPath);
  SplitOrigin(entryURL, entryOrigin, entryPath);
  if (Lower(folderOrigin) != Lower(entryOrigin)) return {};
  std::string folder, entry;
  if (!Decoded(folderPath, folder) || !Decoded(entryPath, entry)) return {};
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (entry.size() <= folder.size() || entry.compare(0, folder.size(), folder) != 0) return {};
  std::string name = entry.substr(folder.size());
  while (!name.empty() && name.back() == '/') name.pop_back();
  // Checked after decoding, so an escaped slash such as "%2F" is caught as well as a plain one,
  // which an entry in a deeper folder would have. The explicit length 3 keeps the NUL in the set;
  // without it the string would end before that character.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return {};
  return name;
}

std::string DavReviewFolder::WhereIs(const std::string& fileName) const {
  return folderURL_ + Encoded(fileName);
}

std::string DavReviewFolder::Reason(std::int32_t status, std::int32_t networkError,
                                    const std::string& failure) const {
  // A network error is looked at before the status, so a request that broke off is explained by
  // the break and not by whatever status had arrived.
  switch (networkError) {
    case kNetErrNone:
      break;
    case kNetErrTimeout:
      return "the server did not answer in time";
    case kNetErrNotFound:
      return "the server's name is not known";
    case kNetErrNoConnection:
      return "the server could not be reached";
    case kNetErrSecureChannel:
      return "no secure connection could be made (certificate, name or handshake)";
    case kNetErrProxy:
      return "the proxy failed or refused the request";
    case kNetErrUnauthorized:
      return "the server refused the login";
    case kNetErrInvalid:
      return "the server's answer is not HTTP";
    default:
      return "the server's answer was cut off";
  }
  switch (status) {
    case 401:
      // The same status covers two cases: the user cancelled the login during this sync, or a
      // login was given and refused.
      return login_.declined() ? "the server asks for a login, and none was given"
                               : "the server refused the login";
    case 403:
      return "the server does not allow it (403 Forbidden)";
    case 404:
      return "it is not on the server (404 Not Found)";
    case 405:
      return "the server does not allow it there (405 Method Not Allowed)";
    case 409:
      return "the folder it would go in does not exist (409 Conflict)";
    case 423:
      return "someone else holds it locked (423 Locked)";
    case 507:
      return "the server has no room left for it (507 Insufficient Storage)";
    default:
      break;
  }
  if (status >= 300) return "the server answered " + std::to_string(status);
  if (status == 0 && failure.empty()) return "the server could not be reached";
  // The client's words name the request and the address; the alert names
  // the address already.
  const std::size_t colon = failure.find(": ");
  return colon != std::string::npos && failure.find("://") < colon ? failure.substr(colon + 2)
                                                                   : failure;
}

FolderProblem DavReviewFolder::Problem(std::int32_t status, std::int32_t networkError,
                                       const std::string& failure) const {
  FolderProblem problem;
  problem.reason = Reason(status, networkError, failure);
  return problem;
}

// Forgets what the last sync listed and fetched, so that older bytes are not opened as current
// ones. copies_ is left alone, because FDFs opened earlier may still be in use and need their
// files.
void DavReviewFolder::Begin() {
  login_.Begin();
  listed_ = false;
  names_.clear();
  prefetched_.clear();
}

FolderListing DavReviewFolder::List() {
  FolderListing listing;
  listed_ = false;
  names_.clear();
  CHTTPFileSysImpl* fs = dav::HTTPFileSys();
  const std::int32_t connection = DavFolderLogin::Connection();
  if (fs == nullptr || connection < 0) {
    listing.problem.reason = "this program offers no WebDAV service";
    return listing;
  }
  const CHTTPFileSysImpl::SessionScope scope(*fs, DavSession{connection, &login_});
  DavItemProperties properties;
  std::string url;
  dav::DavFolderIterator* iterator = nullptr;
  const std::int32_t code =
      CatchHostError([&] { iterator = fs->FirstFolderItem(folderURL_, properties, url); });
  // No iterator can mean four things, tested in this order: a raised host error, a folder that is
  // not there (404, marked as missing), a request that failed otherwise, or a folder with nothing
  // in it.
  if (iterator == nullptr) {
    if (code != 0)
      listing.problem.reason = HostErrorText(code);
    else if (fs->lastStatus() == 404 && fs->lastNetworkError() == 0)
      listing.problem.missing = true;
    else if (!fs->lastError().empty() || fs->lastStatus() >= 300 || fs->lastNetworkError() != 0)
      listing.problem = Problem(fs->lastStatus(), fs->lastNetworkError(), fs->lastError());
    listed_ = !listing.problem.failed();  // an empty folder
    return listing;
  }
  listed_ = true;
  // FirstFolderItem has already filled in the first entry, so it is taken before NextFolderItem
  // overwrites `properties` and `url`.
  do {
    TakeEntry(properties, url, listing);
  } while (fs->NextFolderItem(iterator, properties, url));
  fs->DestroyFolderIterator(iterator);
  SortFiles(listing);
  return listing;
}

void DavReviewFolder::TakeEntry(const DavItemProperties& properties, const std::string& url,
                                FolderListing& listing) {
  if (properties.folder) return;  // folders inside are no reviewer files
  const std::string name = ChildName(folderURL_, url);
  if (name.empty()) {
    listing.refused.push_back({url,
                               "the server listed it in the review's folder, but it "
                               "lies elsewhere, so it was not read"});
    return;
  }
  // Recorded before the test for a reviewer's file, so that names_ also holds other files such as
  // the notice, which WriteOnce and SendAfterClosing look up here.
  names_.insert(name);
  std::optional<ReviewerFile> file = ReviewerFileNamed(name);
  if (!file) return;
  // Built from the name and not copied from the server's spelling, so that it equals the URL the
  // write methods and DavClosingSend form for the same file, and requests stay inside the folder.
  file->location = WhereIs(name);
  // The ETag is preferred because HTTP dates count whole seconds, so two writes within one second
  // could look the same. An entry with neither keeps no version.
  if (!properties.etag.empty())
    file->version = FileVersion{properties.etag, {}};
  else if (properties.modifiedKnown)
    file->version = FileVersion{"", DateOf(properties.modified)};
  listing.files.push_back(std::move(*file));
}

void DavReviewFolder::SortFiles(FolderListing& listing) {
  std::sort(listing.files.begin(), listing.files.end(),
            [](const ReviewerFile& a, const ReviewerFile& b) { return a.name < b.name; });
}

dav::DavRequestSpec DavReviewFolder::FetchSpec(const ReviewerFile& file, Fetched& into) const {
  DavRequestSpec spec{file.location, "GET"};
  spec.maxReplyBytes = kMaxFileBytes;
  // The bytes go straight into `into`, held by reference: it must stay where it is until the
  // request has ended.
  spec.onBytes = [&into](const char* data, std::size_t length) {
    into.bytes.append(data, length);
    return true;
  };
  return spec;
}

void DavReviewFolder::Prefetch(const std::vector<const ReviewerFile*>& files) {
  const std::int32_t connection = DavFolderLogin::Connection();
  if (connection < 0) return;  // OpenFDF says why
  std::vector<DavRequestSpec> specs;
  std::vector<Fetched*> targets;
  for (const ReviewerFile* file : files) {
    if (prefetched_.contains(file->location)) continue;
    // The reference is kept while later turns insert more entries, so prefetched_ has to be a map
    // whose elements stay in place on insertion. Files already fetched, or named twice in the
    // list, were skipped above.
    Fetched& into = prefetched_[file->location];
    specs.push_back(FetchSpec(*file, into));
    targets.push_back(&into);
  }
  if (specs.empty()) return;
  std::vector<DavReply> replies;
  const std::vector<std::int32_t> sent =
      dav::SendDavRequests(DavSession{connection, &login_}, specs, replies);
  // specs and targets were filled side by side, so index i means the same file in all four lists.
  // Failed fetches are stored too; OpenFDF reports them when the file's turn comes.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i]->sent = sent[i];
    targets[i]->reply = std::move(replies[i]);
  }
}

ZilDoc DavReviewFolder::OpenFDF(const ReviewerFile& file, FolderProblem& problem) {
  // Prefetched bytes serve one opening: they are moved out before the erase destroys their entry,
  // and a second opening of the same file asks the server again.
  if (const auto found = prefetched_.find(file.location); found != prefetched_.end()) {
    Fetched fetched = std::move(found->second);
    prefetched_.erase(found);
    return OpenFetched(fetched, problem);
  }
  const std::int32_t connection = DavFolderLogin::Connection();
  if (connection < 0) {
    problem.reason = "this program offers no WebDAV service";
    return nullptr;
  }
  Fetched fetched;
  fetched.sent =
      dav::SendDavRequest(DavSession{connection, &login_}, FetchSpec(file, fetched), fetched.reply);
  return OpenFetched(fetched, problem);
}

ZilDoc DavReviewFolder::OpenFetched(Fetched& fetched, FolderProblem& problem) {
  const DavReply& reply = fetched.reply;
  const std::string& bytes = fetched.bytes;
  if (fetched.sent != 0 || reply.status != 200) {
    // Status 200 here means the transfer failed after a good start. Passing 0 instead lets Reason
    // say that the server could not be reached when there is no other text, where 200 would leave
    // the reason empty.
    problem = Problem(reply.status == 200 ? 0 : reply.status, reply.networkError, reply.failure);
    return nullptr;
  }
  // The array's size counts its terminating NUL, so 5 characters are compared. A shorter or empty
  // body compares unequal and is refused, as is a web page that a server sends with status 200 in
  // place of the file.
  if (bytes.compare(0, sizeof kFDFHeader - 1, kFDFHeader) != 0) {
    problem.reason = "it is no FDF file (it does not begin with \"%FDF-\")";
    return nullptr;
  }
  ZilDoc fdf = nullptr;
  const std::int32_t code = CatchHostError([&] {
    LocalCopy copy;
    copy.Write(bytes);
    std::int32_t error = 0;
    fdf = OpenFDFFileWithRetry(copy.disk(), copy.path(), error, kNoWaits);
    if (fdf == nullptr) {
      problem.reason =
          "it cannot be read as FDF (" + HostErrorText(error < 0 ? -error : error) + ")";
      return;
    }
    // The open FDF still needs its file, so the path passes from `copy` to copies_. On the failure
    // path above it is not released, and the holder removes the file on leaving.
    copies_[fdf] = copy.Release();
  });
  if (code != 0 && problem.reason.empty()) problem.reason = HostErrorText(code);
  return fdf;
}

// The FDF is closed before its file is removed; afterwards `fdf` serves only as a key. One that is
// not in copies_ gets just the base class's close.
void DavReviewFolder::CloseFDF(ZilDoc fdf) {
  ReviewFolder::CloseFDF(fdf);
  const auto copy = copies_.find(fdf);
  if (copy == copies_.end()) return;
  LocalCopy::Remove(gHost.support->DefaultFileSystem(), copy->second);
  copies_.erase(copy);
}

FolderProblem DavReviewFolder::MakeFolder() {
  // Listed a moment ago: it is there.
  if (listed_) return {};
  CHTTPFileSysImpl* fs = dav::HTTPFileSys();
  const std::int32_t connection = DavFolderLogin::Connection();
  if (fs == nullptr || connection < 0) {
    FolderProblem problem;
    problem.reason = "this program offers no WebDAV service";
    return problem;
  }
  const CHTTPFileSysImpl::SessionScope scope(*fs, DavSession{connection, &login_});
  DavItemProperties properties;
  std::int32_t found = -1;
  const std::int32_t raised =
      CatchHostError([&] { found = fs->GetItemProperties(folderURL_, properties); });
  if (raised != 0) {
    FolderProblem problem;
    problem.reason = HostErrorText(raised);
    return problem;
  }
  if (found != 0) return Problem(fs->lastStatus(), fs->lastNetworkError(), fs->lastError());
  // An existing folder answers a problem with no reason in it, which is success; only a plain file
  // of that name is reported.
  if (properties.exists) {
    FolderProblem problem;
    if (!properties.folder) problem.reason = "a file is in the way";
    return problem;
  }
  std::int32_t made = -1;
  if (const std::int32_t createRaised =
          CatchHostError([&] { made = fs->CreateFolder(folderURL_); });
      createRaised != 0) {
    FolderProblem problem;
    problem.reason = HostErrorText(createRaised);
    return problem;
  }
  if (made == 0) return {};
  // A 404 on creating means that the parent folder is missing. Passed on as 409 it reads "the
  // folder it would go in does not exist" instead of "it is not on the server".
  return Problem(fs->lastStatus() == 404 ? 409 : fs->lastStatus(), fs->lastNetworkError(),
                 fs->lastError());
}

void DavReviewFolder::WriteOnce(const std::string& fileName, const std::string& text) {
  if (names_.contains(fileName)) return;
  const std::int32_t connection = DavFolderLogin::Connection();
  if (connection < 0) return;
  DavReply reply;
  // The notice only tells people what the folder is for: a server that
  // refuses it, or has one already (412), is left so.
  (void)dav::SendDavRequest(DavSession{connection, &login_}, NoticeSpec(fileName, text), reply);
}

// The number is set to 0, which stands for no wait, so the destructor does not forget the same
// wait a second time.
void DavReviewFolder::Cancel() {
  pending_.reset();
  DavClosingSend::Forget(std::exchange(waitingOnSend_, 0));
}

FolderProblem DavReviewFolder::WriteOwnComments(PDDoc doc, const std::string& fileName) {
  // A closed document's send of the file goes first: these comments are newer.
  DavClosingSend::FinishSendsOf(WhereIs(fileName));
  FolderProblem problem;
  const std::int32_t connection = DavFolderLogin::Connection();
  if (connection < 0) {
    problem.reason = "this program offers no WebDAV service";
    return problem;
  }
  std::string bytes;
  problem = ExportOwnComments(doc, bytes);
  if (problem.failed()) return problem;
  DavReply reply;
  const std::int32_t sent =
      dav::SendDavRequest(DavSession{connection, &login_}, OwnFileSpec(fileName, bytes), reply);
  return Written(sent, reply);
}

// Exports while the document is still open; the shared bytes then outlive both it and this folder.
// The answer covers the export alone, since the send ends later and reports its own failure.
FolderProblem DavReviewFolder::SendAfterClosing(PDDoc doc, const std::string& fileName,
                                                const std::string& noticeName,
                                                const std::string& noticeText) {
  auto bytes = std::make_shared<std::string>();
  if (FolderProblem exported = ExportOwnComments(doc, *bytes); exported.failed()) return exported;
  // A notice this sync's listing showed is there already.
  const bool noticeThere = listed_ && names_.contains(noticeName);
  DavClosingSend::Start(folderURL_,
                        {fileName, noticeName, noticeThere ? std::string() : noticeText, bytes});
  return {};
}

// The export writes to a file, so it goes through a temporary copy that is read back and removed
// before the return. `bytes` is set only on success.
FolderProblem DavReviewFolder::ExportOwnComments(PDDoc doc, std::string& bytes) {
  FolderProblem problem;
  const std::int32_t code = CatchHostError([&] {
    const LocalCopy copy;
    const std::int32_t written = ExportDocCommentsToFDFFile(
        doc, FdfAuthors::kUserOnly, FdfNames::kKept, copy.disk(), copy.path());
    // Negative results are error codes with their sign turned, so -5 is kept as code 5; zero and
    // above count as success.
    if (written < 0) {
      problem.code = -written;
      return;
    }
    bytes = copy.Read();
  });
  if (code != 0) problem.code = code;
  return problem;
}

DavRequestSpec DavReviewFolder::OwnFileSpec(const std::string& fileName,
                                            const std::string& bytes) const {
  DavRequestSpec spec{WhereIs(fileName), "PUT"};
  // Only the address is kept, here and in NoticeSpec, so the caller's text must live until the
  // request has been answered.
  spec.body = &bytes;
  spec.headers = {{"Content-Type", kFDFMediaType}};
  return spec;
}

FolderProblem DavReviewFolder::Written(std::int32_t sent, const DavReply& reply) const {
  // Any status from 200 to 299 will do: a PUT commonly answers 201 for a new file and 204 for one
  // it replaced.
  if (sent != 0 || reply.status < 200 || reply.status > 299)
    return Problem(reply.status, reply.networkError, reply.failure);
  return {};
}

DavRequestSpec DavReviewFolder::NoticeSpec(const std::string& fileName,
                                           const std::string& text) const {
  DavRequestSpec spec{WhereIs(fileName), "PUT"};
  spec.body = &text;
  // If-None-Match with "*" asks the server to write only when no file is there, so an existing
  // notice survives even when no listing was made to find it.
  spec.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"If-None-Match", "*"}};
  return spec;
}

}  // namespace vidadi
