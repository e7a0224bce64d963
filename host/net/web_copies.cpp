#include "host/net/web_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include <openssl/evp.h>

#include "conduit_table.h"
#include "host/net/request_file_system.h"
#include "host/net/web_exchange.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/disk_items.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/plugin_fs/plugin_file_system.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/files/special_folders.h"

namespace verdant::web_copies {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// A PDF file may carry bytes before its header; readers look this far.
constexpr std::size_t kHeaderWindow = 1024;
constexpr std::string_view kPdfHeader = "%PDF-";
constexpr const char* kFallbackName = "document.pdf";
constexpr std::size_t kLongestName = 120;
constexpr std::int32_t kPreconditionFailed = 412;
constexpr std::int32_t kNotFound = 404;

constexpr const char* kWebArea = "web";
constexpr const char* kOnlineArea = "online";
constexpr const char* kRunPrefix = "run-";
// Put beside a working copy whose upload failed: the message told the
// user the changes are there, so no sweep takes them.
constexpr const char* kKeptMarker = ".kept";

bool& ServerCopyChanged() {
  static bool changed = false;
  return changed;
}

/// What this run knows of the server's copy of an address, from reading
/// or saving it: what the server called it, and a digest of its bytes.
struct ServerCopy {
  WebValidator sent;
  std::string digest;
};

std::vector<std::pair<std::string, ServerCopy>>& KnownCopies() {
  static std::vector<std::pair<std::string, ServerCopy>> known;
  return known;
}

ServerCopy KnownCopyOf(const std::string& url) {
  for (const auto& [address, copy] : KnownCopies())
    if (SameWebAddress(address, url)) return copy;
  return {};
}

void RememberCopy(const std::string& url, ServerCopy copy) {
  auto& known = KnownCopies();
  std::erase_if(known, [&](const auto& entry) { return SameWebAddress(entry.first, url); });
  if (!copy.sent.empty() || !copy.digest.empty()) known.emplace_back(url, std::move(copy));
}

/// A SHA-256 digest of bytes fed in turn.
class StreamDigest {
 public:
  StreamDigest() : context_(EVP_MD_CTX_new()) {
    if (context_ != nullptr) EVP_DigestInit_ex(context_, EVP_sha256(), nullptr);
  }
  ~StreamDigest() { EVP_MD_CTX_free(context_); }
  StreamDigest(const StreamDigest&) = delete;
  StreamDigest& operator=(const StreamDigest&) = delete;
  void Add(const char* bytes, std::size_t length) {
    if (context_ != nullptr) EVP_DigestUpdate(context_, bytes, length);
  }
  /// The digest's bytes; "" when none could be made (then nothing compares).
  std::string Take() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (context_ == nullptr || EVP_DigestFinal_ex(context_, digest, &length) != 1) return {};
    return std::string(reinterpret_cast<char*>(digest), length);
  }

 private:
  EVP_MD_CTX* context_;
};

/// The run folders of this process, by area, each locked while it lives.
/// Those left empty go when the program ends.
class RunFolders {
 public:
  static RunFolders& Get() {
    static RunFolders folders;
    return folders;
  }
  std::string For(const std::string& area);
  bool Owns(const std::filesystem::path& folder) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& held) { return held.folder == folder; });
  }
  ~RunFolders() {
    for (const Held& held : held_) {
      std::error_code error;
      std::filesystem::remove(held.folder, error);  // only when empty
      ::close(held.lock);
    }
  }

 private:
  struct Held {
    std::string area;
    std::filesystem::path folder;
    int lock;
  };
  std::vector<Held> held_;
};

std::filesystem::path CacheArea(const std::string& area, const std::string& forWhat) {
  const std::optional<std::string> cache = SpecialFolder(kFolderDomainUser, kFolderCache);
  if (!cache) RaiseError(kErrGeneral, forWhat + ": there is no cache folder to keep it in");
  return std::filesystem::path(*cache) / area;
}

std::string RunFolders::For(const std::string& area) {
  for (const Held& held : held_)
    if (held.area == area) return held.folder.string();
  const std::filesystem::path below = CacheArea(area, "a copy of a web document");
  std::error_code error;
  std::filesystem::create_directories(below, error);
  if (error) RaiseError(kErrGeneral, "cannot make " + below.string() + ": " + error.message());
  std::string pattern = (below / (std::string(kRunPrefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)  // the user's alone (0700)
    RaiseErrnoError(errno, "cannot make a folder in", below.string());
  const std::filesystem::path folder = pattern;
  // The folder itself is locked. Not handed to the programs this one
  // starts: the lock ends with this run.
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (lock >= 0) ::close(lock);
    std::filesystem::remove_all(folder, error);
    RaiseErrnoError(why, "cannot lock", folder.string());
  }
  held_.push_back({area, folder, lock});
  return folder.string();
}

/// Removes what a run folder holds but kept copies; the folder too when
/// nothing is left. Answers how many copies went.
int EmptyEndedRun(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code kept;
    if (std::filesystem::exists(entry.path() / kKeptMarker, kept)) continue;
    std::error_code gone;
    std::filesystem::remove_all(entry.path(), gone);
    if (!gone) ++removed;
  }
  std::error_code left;
  std::filesystem::remove(folder, left);  // only when empty
  return removed;
}

/// Whether the run that made `folder` has ended: no process holds the lock
/// on it. The lock is taken and let go again at once.
bool RunEnded(const std::filesystem::path& folder) {
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (lock < 0) return false;
  const bool free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
  ::close(lock);
  return free;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

/// The address without its query and fragment.
std::string_view WithoutQuery(std::string_view url) {
  return url.substr(0, std::min(url.find('?'), url.find('#')));
}

/// The web file system; raises naming `url` when none is registered.
SXFileSys WebFileSystem(const std::string& url) {
  const SXFileSys fileSys = FileSystemByName(InternAtom(kWebFileSystemName));
  if (fileSys == nullptr)
    RaiseError(kErrGeneral, url + ": no plug-in that reads web addresses is loaded");
  return fileSys;
}

/// A path of the web file system, released with the object.
class WebPath {
 public:
  WebPath(SXFileSys fileSys, const std::string& url)
      : fileSys_(fileSys), path_(MakePath(fileSys, InternAtom("Cstring"), url.c_str(), nullptr)) {
    if (path_ == nullptr) RaiseError(kErrBadParameter, url + ": not a web address");
  }
  ~WebPath() {
    try {
      const StHostFrame frame;
      ReleasePath(fileSys_, path_);
    } catch (const HostError&) {
      // Releasing a path frees memory only; nothing of the user's is lost.
    }
  }
  WebPath(const WebPath&) = delete;
  WebPath& operator=(const WebPath&) = delete;
  SXPath get() const { return path_; }

 private:
  SXFileSys fileSys_;
  SXPath path_;
};

/// A host file closed with the object unless released; a failed close of a
/// file only read is dropped.
class OpenHostFile {
 public:
  explicit OpenHostFile(SXFile file) : file_(file) {}
  ~OpenHostFile() {
    if (file_ == nullptr) return;
    try {
      const StHostFrame frame;
      CloseFile(file_);
    } catch (const HostError&) {
      // Only a file that was read is closed here; its bytes are kept already.
    }
  }
  OpenHostFile(const OpenHostFile&) = delete;
  OpenHostFile& operator=(const OpenHostFile&) = delete;
  SXFile get() const { return file_; }
  SXFile release() { return std::exchange(file_, nullptr); }

 private:
  SXFile file_;
};

/// A stdio file closed with the object.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdFile = std::unique_ptr<std::FILE, FileCloser>;

/// Copies the file's bytes to `to`; answers their digest.
std::string CopyToDisk(SXFile from, const std::string& to, const std::string& url) {
  StdFile out(std::fopen(to.c_str(), "wb"));
  if (!out) RaiseErrnoError(errno, "cannot write", to);
  SetFilePos(from, 0);
  std::vector<char> chunk(kChunk);
  std::string head;
  StreamDigest digest;
  for (;;) {
    const std::size_t got = ReadFileBytes(from, chunk.data(), chunk.size());
    if (got == 0) break;
    digest.Add(chunk.data(), got);
    if (head.size() < kHeaderWindow)
      head.append(chunk.data(), std::min(got, kHeaderWindow - head.size()));
    if (std::fwrite(chunk.data(), 1, got, out.get()) != got)
      RaiseErrnoError(errno, "cannot write", to);
  }
  if (std::fflush(out.get()) != 0) RaiseErrnoError(errno, "cannot write", to);
  if (!HasPdfHeader(head))
    RaiseError(kErrGeneral, url +
                                " is no PDF document: what the server sent does not begin as a "
                                "PDF file does.");
  return digest.Take();
}

/// The digest of what the server holds at `url` now, read anew by the host
/// itself (a failure is the caller's to tell, not the file system's), and
/// what the server called it. None, with `failure`, when it cannot be read;
/// none with an empty `failure` when the server has no copy there.
std::optional<ServerCopy> ReadServerCopy(const std::string& url, std::string& failure) {
  const StWebExchange exchange(url);
  const SXFileSys requests = RequestFileSystem();
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET", 0};
  const SXPath path = MakePath(requests, InternAtom("EFSOpenData"), &spec, nullptr);
  struct StReleased {
    SXFileSys fileSys;
    SXPath path;
    ~StReleased() {
      try {
        const StHostFrame frame;
        ReleasePath(fileSys, path);
      } catch (const HostError&) {
        // memory only
      }
    }
  } released{requests, path};
  StreamDigest digest;
  {
    SXFile opened = nullptr;
    if (OpenFile(requests, path, kFileModeRead | kFileModeWrite, &opened) != 0 ||
        opened == nullptr) {
      failure = url + ": no request could be made";
      return std::nullopt;
    }
    const OpenHostFile request(opened);  // the exchange notes the answer as it closes
    std::vector<char> chunk(kChunk);
    try {
      const StHostFrame frame;
      for (std::size_t got; (got = ReadFileBytes(request.get(), chunk.data(), chunk.size())) > 0;)
        digest.Add(chunk.data(), got);
    } catch (const HostError&) {
      // Told below, from what the exchange saw.
    }
  }
  const std::optional<WebAnswer> got = exchange.Last("GET");
  if (!got || got->status == 0) {
    failure = exchange.Failure();
    if (failure.empty()) failure = url + " could not be read again";
    return std::nullopt;
  }
  if (got->status == kNotFound) return std::nullopt;
  if (got->status < 200 || got->status > 299) {
    failure = url + " could not be read again: the server answered " + std::to_string(got->status);
    return std::nullopt;
  }
  return ServerCopy{got->validator, digest.Take()};
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (StartsWithNoCase(text, scheme))
      return text.size() > scheme.size() && text[scheme.size()] != '/';
  return false;
}

std::string WebFileName(const std::string& url) {
  const std::string_view bare = WithoutQuery(url);
  const std::size_t slash = bare.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == bare.size()) return url;
  return PercentDecoded(bare.substr(slash + 1));
}

std::string SafeFileName(const std::string& url) {
  std::string_view rest = WithoutQuery(url);
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
    rest = rest.substr(scheme + 3);
  const auto slash = rest.find('/');
  rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  if (const auto last = rest.rfind('/'); last != std::string_view::npos)
    rest = rest.substr(last + 1);
  std::string name = PercentDecoded(rest);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\') c = '_';
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  if (name.size() > kLongestName) name.erase(0, name.size() - kLongestName);
  return name.empty() ? kFallbackName : name;
}

bool HasPdfHeader(std::string_view head) {
  for (std::size_t at = head.find(kPdfHeader); at != std::string_view::npos && at < kHeaderWindow;
       at = head.find(kPdfHeader, at + 1))
    if (at + kPdfHeader.size() < head.size() &&
        std::isdigit(static_cast<unsigned char>(head[at + kPdfHeader.size()])))
      return true;
  return false;
}

std::string RunFolder(const std::string& area) { return RunFolders::Get().For(area); }

int SweepLeftCopies() {
  int removed = 0;
  for (const char* area : {kWebArea, kOnlineArea}) {
    std::filesystem::path below;
    try {
      const StHostFrame frame;
      below = CacheArea(area, "sweeping the cache");
    } catch (const HostError&) {
      return removed;  // no cache folder: nothing was left in one
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(below, error)) {
      const std::filesystem::path& folder = entry.path();
      if (!folder.filename().string().starts_with(kRunPrefix) || entry.is_symlink() ||
          !entry.is_directory() || RunFolders::Get().Owns(folder) || !RunEnded(folder))
        continue;
      removed += EmptyEndedRun(folder);
    }
  }
  return removed;
}

std::string NewWorkingCopyPath(const std::string& url) {
  const std::filesystem::path below = RunFolder(kWebArea);
  std::string pattern = (below / "copy-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    RaiseErrnoError(errno, "cannot make a folder in", below.string());
  return (std::filesystem::path(pattern) / SafeFileName(url)).string();
}

void RemoveWorkingCopy(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file(path);
  std::filesystem::remove(file, error);
  std::filesystem::remove(file.parent_path() / kKeptMarker, error);
  std::filesystem::remove(file.parent_path(), error);  // only when empty
}

std::optional<WebFetch> Fetch(const std::string& url) {
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  SXFile opened = nullptr;
  const StWebExchange exchange(url);
  if (OpenFile(fileSys, path.get(), kFileModeRead, &opened) != 0 || opened == nullptr)
    return std::nullopt;
  OpenHostFile remote(opened);
  WebFetch fetched{NewWorkingCopyPath(url), nullptr};
  ServerCopy read;
  if (const auto got = exchange.Last("GET")) read.sent = got->validator;
  try {
    read.digest = CopyToDisk(remote.get(), fetched.workingCopy, url);
  } catch (...) {
    RemoveWorkingCopy(fetched.workingCopy);
    throw;
  }
  RememberCopy(url, std::move(read));
  fetched.remote = remote.release();
  return fetched;
}

SXFile OpenRemote(const std::string& url) {
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  SXFile opened = nullptr;
  const StWebExchange exchange(url);  // for its time limits
  if (OpenFile(fileSys, path.get(), kFileModeRead, &opened) != 0) return nullptr;
  return opened;
}

void Upload(const std::string& workingCopy, const std::string& url) {
  ServerCopyChanged() = false;
  const std::filesystem::path keptMarker =
      std::filesystem::path(workingCopy).parent_path() / kKeptMarker;
  const auto keep = [&](const std::string& said) {
    std::ofstream{keptMarker};  // a sweep leaves what the message points to
    RaiseError(kErrGeneral, said);
  };
  const auto refused = [&](const std::string& why) {
    keep(url + " did not take the upload (" + why + "). The changes are kept in " + workingCopy +
         "; saving again sends them.");
  };
  const auto changedThere = [&] {
    ServerCopyChanged() = true;
    keep(url +
         " was changed on the server after it was opened here, so it was not saved: that would "
         "have replaced those changes. Your document stays as it is; save it under another "
         "name with Save As, or open the address again to see the server's copy. Your changes "
         "are kept in " +
         workingCopy + ".");
  };
  StdFile in(std::fopen(workingCopy.c_str(), "rb"));
  if (!in) RaiseErrnoError(errno, "cannot read", workingCopy);
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  const StWebExchange save(url);  // one login for every request of the save

  // The condition the server checks: its name for the copy read. A server
  // that gave none (or none that may be matched) is read again first, and
  // its copy compared with the one read or saved here.
  const ServerCopy known = KnownCopyOf(url);
  WebValidator condition = known.sent;
  if (known.sent.etag.empty() && !known.digest.empty()) {
    std::string failure;
    const std::optional<ServerCopy> now = ReadServerCopy(url, failure);
    if (!failure.empty()) refused(failure);
    // None there any more: the save puts it back.
    if (now && now->digest != known.digest) changedThere();
    if (now) condition = now->sent;
  }
  const StWebExchange exchange(url, condition);
  const auto failed = [&](const char* otherwise) {
    const std::optional<WebAnswer> put = exchange.Last("PUT");
    if (put && put->status == kPreconditionFailed) changedThere();
    const std::string lost = exchange.Failure();
    refused(!lost.empty() ? lost : otherwise);
  };
  SXFile opened = nullptr;
  if (OpenFile(fileSys, path.get(), kFileModeWrite | kFileModeCreate, &opened) != 0 ||
      opened == nullptr)
    failed("the address cannot be written");
  OpenHostFile remote(opened);
  StreamDigest digest;
  std::vector<char> chunk(kChunk);
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
    if (got == 0) break;
    digest.Add(chunk.data(), got);
    WriteFileBytes(remote.get(), chunk.data(), got);
  }
  if (std::ferror(in.get()) != 0) RaiseErrnoError(errno, "cannot read", workingCopy);
  // Closing sends it: a refusal or a lost server shows here.
  try {
    const StHostFrame frame;
    CloseFile(remote.release());
  } catch (const HostError&) {
    failed("the server refused it or could not be reached");
  }
  std::error_code ignored;
  std::filesystem::remove(keptMarker, ignored);
  // What the server holds now is what was sent: the next save is
  // conditional on that.
  ServerCopy saved;
  if (const std::optional<WebAnswer> put = exchange.Last("PUT")) saved.sent = put->validator;
  saved.digest = digest.Take();
  RememberCopy(url, std::move(saved));
}

bool TakeServerCopyChanged() { return std::exchange(ServerCopyChanged(), false); }

}  // namespace verdant::web_copies
