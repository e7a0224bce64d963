#include "host/net/web_copies.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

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

std::string& LastUploadFailure() {
  static std::string said;
  return said;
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

void CopyToDisk(SXFile from, const std::string& to, const std::string& url) {
  StdFile out(std::fopen(to.c_str(), "wb"));
  if (!out) RaiseErrnoError(errno, "cannot write", to);
  SetFilePos(from, 0);
  std::vector<char> chunk(kChunk);
  std::string head;
  for (;;) {
    const std::size_t got = ReadFileBytes(from, chunk.data(), chunk.size());
    if (got == 0) break;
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

std::string NewWorkingCopyPath(const std::string& url) {
  const std::optional<std::string> cache = SpecialFolder(kFolderDomainUser, kFolderCache);
  if (!cache) RaiseError(kErrGeneral, url + ": there is no cache folder for its working copy");
  const std::filesystem::path below = std::filesystem::path(*cache) / "web";
  std::error_code error;
  std::filesystem::create_directories(below, error);
  if (error) RaiseError(kErrGeneral, "cannot make " + below.string() + ": " + error.message());
  std::string pattern = (below / "copy-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    RaiseErrnoError(errno, "cannot make a folder in", below.string());
  return (std::filesystem::path(pattern) / SafeFileName(url)).string();
}

void RemoveWorkingCopy(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file(path);
  std::filesystem::remove(file, error);
  std::filesystem::remove(file.parent_path(), error);  // only when empty
}

std::optional<WebFetch> Fetch(const std::string& url) {
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  SXFile opened = nullptr;
  if (OpenFile(fileSys, path.get(), kFileModeRead, &opened) != 0 || opened == nullptr)
    return std::nullopt;
  OpenHostFile remote(opened);
  WebFetch fetched{NewWorkingCopyPath(url), nullptr};
  try {
    CopyToDisk(remote.get(), fetched.workingCopy, url);
  } catch (...) {
    RemoveWorkingCopy(fetched.workingCopy);
    throw;
  }
  fetched.remote = remote.release();
  return fetched;
}

SXFile OpenRemote(const std::string& url) {
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  SXFile opened = nullptr;
  if (OpenFile(fileSys, path.get(), kFileModeRead, &opened) != 0) return nullptr;
  return opened;
}

void Upload(const std::string& workingCopy, const std::string& url) {
  LastUploadFailure().clear();
  const auto refused = [&](const std::string& why) {
    LastUploadFailure() = url + " did not take the upload (" + why + "). The changes are kept in " +
                          workingCopy + "; saving again sends them.";
    RaiseError(kErrGeneral, LastUploadFailure());
  };
  StdFile in(std::fopen(workingCopy.c_str(), "rb"));
  if (!in) RaiseErrnoError(errno, "cannot read", workingCopy);
  const SXFileSys fileSys = WebFileSystem(url);
  const WebPath path(fileSys, url);
  SXFile opened = nullptr;
  if (OpenFile(fileSys, path.get(), kFileModeWrite | kFileModeCreate, &opened) != 0 ||
      opened == nullptr)
    refused("the address cannot be written");
  OpenHostFile remote(opened);
  std::vector<char> chunk(kChunk);
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
    if (got == 0) break;
    WriteFileBytes(remote.get(), chunk.data(), got);
  }
  if (std::ferror(in.get()) != 0) RaiseErrnoError(errno, "cannot read", workingCopy);
  // Closing sends it: a refusal or a lost server shows here.
  try {
    const StHostFrame frame;
    CloseFile(remote.release());
  } catch (const HostError&) {
    refused("the server refused it or could not be reached");
  }
}

std::string TakeLastUploadFailure() { return std::exchange(LastUploadFailure(), {}); }

}  // namespace verdant::web_copies
