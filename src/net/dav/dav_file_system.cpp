#include "net/dav/dav_file_system.h"

#include <cstring>

#include "conduit_table.h"
#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/percent_coding.h"
#include "core/warnings/warning_channel.h"
#include "platform/filesys/sx_file_sys.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

constexpr std::size_t kURLBuffer = 2048;
// A listing answer beyond this is refused rather than spooled without end.
constexpr std::int64_t kMaxListingBytes = 512LL * 1024 * 1024;

FileSysHolder<CHTTPFileSysImpl> gFileSystem;

}  // namespace

CHTTPFileSysImpl* HTTPFileSys() { return gFileSystem.get(); }

bool CreateHTTPFileSys() {
  // Refused by the host, it is left out: nothing can open its files then.
  gFileSystem.Create();
  return true;
}

bool DestroyHTTPFileSys() {
  gFileSystem.Destroy();
  return true;
}

DavSession CHTTPFileSysImpl::GetConnection() const {
  if (session_) return *session_;
  return DavSession{gConnections.main, nullptr};
}

std::int32_t CHTTPFileSysImpl::Fail(std::string why) {
  lastError_ = std::move(why);
  return -1;
}

std::vector<HTTPHeader> CHTTPFileSysImpl::LockHeaders(const std::string& url) const {
  const std::string token = LockTokenOf(url);
  if (token.empty()) return {};
  return {HTTPHeader{"If", "(" + token + ")"}};
}

std::string CHTTPFileSysImpl::LockTokenOf(const std::string& url) const {
  const auto found = lockTokens_.find(MultistatusParser::WithoutTrailingSlashes(url));
  return found != lockTokens_.end() ? found->second : std::string();
}

std::int32_t CHTTPFileSysImpl::Request(DavRequestSpec spec, DavReply& reply) {
  const std::int32_t result = SendDavRequest(GetConnection(), spec, reply);
  lastError_ = result == 0 ? std::string() : reply.failure;
  lastStatus_ = reply.status;
  lastNetworkError_ = reply.networkError;
  return result;
}

bool CHTTPFileSysImpl::Upload(DavOpenFile& file) {
  if ((file.mode() & (kFileModeWrite | kFileModeCreate)) == 0) return true;
  std::string why;
  if (!PutLocalFile(GetConnection(), file.url(), file.local(), LockHeaders(file.url()), why)) {
    lastError_ = why;
    return false;
  }
  file.set_changed(false);
  return true;
}

std::int32_t CHTTPFileSysImpl::Open(const std::string& url, std::uint16_t mode,
                                    DavOpenFile*& file) {
  file = nullptr;
  DavReply reply;
  DavRequestSpec spec{url, "GET", mode};
  spec.keepReply = true;
  const std::int32_t result = Request(spec, reply);
  bool startEmpty = (mode & kFileModeCreate) != 0;
  if (!startEmpty && (mode & kFileModeWrite) != 0) {
    DavItemProperties properties;
    startEmpty = GetItemProperties(url, properties) == 0 && !properties.exists;
  }
  if (startEmpty && result == 0) {
    if (!reply.file) reply.file = std::make_unique<DavOpenFile>(url, mode);
    gHost.support->SetFileEOF(reply.file->local(), 0);
    file = reply.file.release();
    return 0;
  }
  // A "not found" answer is no file to open: its body is the server's page.
  if (result == 0 && reply.status == 404) {
    lastError_ = url + " was not found on the server";
    return kOpenFailed;
  }
  if (result != 0 || !reply.file) {
    if (lastError_.empty()) lastError_ = "GET " + url + " failed";
    return kOpenFailed;
  }
  file = reply.file.release();
  return 0;
}

std::int32_t CHTTPFileSysImpl::Close(DavOpenFile* file) {
  if (file == nullptr) return -1;
  const std::unique_ptr<DavOpenFile> owned(file);
  if (owned->changed() && !Upload(*owned)) return kCloseUploadFailed;
  return 0;
}

DavOpenFile* CHTTPFileSysImpl::Reopen(DavOpenFile* file, std::uint16_t mode, std::int32_t& error) {
  error = 0;
  if (file == nullptr) {
    error = -1;
    return nullptr;
  }
  // An upload that fails here is tried again when the file is closed.
  if (file->changed() && (mode & ~kFileModeWrite) != 0) (void)Upload(*file);
  const std::int32_t code = WarnOfHostError("rewind the open file", "",
                                            [&] { gHost.support->SetFilePos(file->local(), 0); });
  if (code != 0) {
    error = -1;
    return nullptr;
  }
  file->set_mode(mode);
  return file;
}

std::int32_t CHTTPFileSysImpl::HardFlush(DavOpenFile* file) {
  if (file == nullptr) return -1;
  return Upload(*file) ? 0 : -1;
}

std::int32_t CHTTPFileSysImpl::Remove(const std::string& url) {
  DavReply reply;
  DavRequestSpec spec{url, "DELETE", kFileModeRead};
  spec.headers = LockHeaders(url);
  const std::int32_t result = Request(spec, reply);
  if (result == 0 && reply.status != 404)
    lockTokens_.erase(MultistatusParser::WithoutTrailingSlashes(url));
  return result;
}

std::int32_t CHTTPFileSysImpl::RemoveFolder(const std::string& url) { return Remove(url); }

std::int32_t CHTTPFileSysImpl::CreateFolder(const std::string& url) {
  DavReply reply;
  const std::int32_t result = Request(DavRequestSpec{url, "MKCOL", kFileModeRead}, reply);
  // MKCOL answers 404 (or 409) when the parent folder is missing: no folder was made.
  if (result == 0 && reply.status == 404)
    return Fail("MKCOL " + url + " was answered 404: its parent folder does not exist");
  return result;
}

std::unique_ptr<MultistatusParser> CHTTPFileSysImpl::List(const std::string& url,
                                                          EntrySelection selection,
                                                          const std::string& method,
                                                          const std::string* body,
                                                          std::int32_t& status) {
  // The answer is parsed as it arrives: a large listing is never spooled.
  auto parser = std::make_unique<MultistatusParser>(url, selection);
  DavReply reply;
  DavRequestSpec spec{url, method, kFileModeRead};
  spec.body = body;
  spec.maxReplyBytes = kMaxListingBytes;
  // The body of an error answer fails to parse too; the status tells it apart.
  spec.onBytes = [&](const char* bytes, std::size_t length) {
    return parser->Feed(bytes, length, false);
  };
  if (method == "REPORT") spec.headers.push_back({"Content-Type", "text/xml; charset=utf-8"});
  status = 0;
  const std::int32_t result = Request(spec, reply);
  status = reply.status;
  if (!parser->error().empty() && (status == 207 || (status >= 200 && status <= 299))) {
    Fail(method + " " + url + ": " + parser->error());
    return nullptr;
  }
  if (result != 0 || status == 404) return nullptr;
  if (!parser->Feed(nullptr, 0, true)) {
    Fail(method + " " + url + ": " + parser->error());
    return nullptr;
  }
  return parser;
}

std::int32_t CHTTPFileSysImpl::GetItemProperties(const std::string& url,
                                                 DavItemProperties& properties) {
  return FindProperties(url, properties, nullptr);
}

std::int32_t CHTTPFileSysImpl::FindProperties(const std::string& url, DavItemProperties& properties,
                                              DavVersionProperties* versions) {
  std::int32_t status = 0;
  const auto listing = List(url, EntrySelection::kSelf, "PROPFIND", nullptr, status);
  if (listing) {
    properties = DavItemProperties{};
    if (!listing->entries().empty()) {
      properties = listing->entries().front().properties;
      if (versions != nullptr) *versions = listing->entries().front().versions;
    }
    return 0;
  }
  if (status == 404) {
    properties.exists = false;
    lastError_.clear();
    return 0;
  }
  if (status == 405) {  // no PROPFIND here: ask whether it is there at all
    DavReply reply;
    if (Request(DavRequestSpec{url, "HEAD", kFileModeRead}, reply) != 0) return -1;
    properties = DavItemProperties{};
    properties.exists = reply.status == 200;
    return 0;
  }
  return -1;
}

DavFolderIterator* CHTTPFileSysImpl::FirstFolderItem(const std::string& folder,
                                                     DavItemProperties& properties,
                                                     std::string& url) {
  std::int32_t status = 0;
  auto listing = List(folder, EntrySelection::kChildren, "PROPFIND", nullptr, status);
  if (!listing) {
    if (status == 404) lastError_ = folder + " was not found on the server";
    return nullptr;
  }
  if (listing->entries().empty()) return nullptr;
  properties = listing->entries().front().properties;
  url = listing->entries().front().url;
  return new DavFolderIterator{std::move(listing), 0};
}

bool CHTTPFileSysImpl::NextFolderItem(DavFolderIterator* iterator, DavItemProperties& properties,
                                      std::string& url) {
  if (iterator == nullptr || iterator->index + 1 >= iterator->listing->entries().size())
    return false;
  const auto& entry = iterator->listing->entries()[++iterator->index];
  properties = entry.properties;
  url = entry.url;
  return true;
}

void CHTTPFileSysImpl::DestroyFolderIterator(DavFolderIterator* iterator) { delete iterator; }

std::int32_t CHTTPFileSysImpl::GetName(const char* url, char* buffer, std::size_t size) const {
  if (url == nullptr || buffer == nullptr || size < 1) return -1;
  const char* slash = std::strrchr(url, '/');
  const char* name = slash != nullptr ? slash + 1 : url;
  const std::size_t length = std::min(std::strlen(name), size - 1);
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
  return 0;
}

std::string CHTTPFileSysImpl::ResolveReference(const std::string& reference,
                                               const std::string* base) const {
  if (!gHost.conduit) return {};
  char buffer[kURLBuffer];
  std::size_t size = sizeof buffer;
  std::size_t length = 0;
  if (base != nullptr) {
    if (gHost.conduit->CombineURL(base->c_str(), reference.c_str(), buffer, &size, &length) !=
        kConduitURLOk)
      return {};
    return std::string(buffer, length);
  }
  if (reference.find(':') == std::string::npos &&
      (reference.empty() || (reference[0] != '/' && reference[0] != '\\')))
    return {};
  if (!gHost.conduit->CanonicalizeURL(reference.c_str(), buffer, &size, &length)) return {};
  return std::string(buffer, length);
}

std::string CHTTPFileSysImpl::GetParent(const std::string& url) const {
  if (url.empty()) return {};
  const std::string parent = ResolveReference(url.back() == '/' ? ".." : ".", &url);
  return parent == url ? std::string() : parent;
}

std::string CHTTPFileSysImpl::CreatePath(const std::string& type, const std::string& value,
                                         const std::string* second) const {
  std::string resolved;
  if (type == "Cstring" || type == "DIPath")
    resolved = ResolveReference(value, second);
  else if ((type == "InFolder" || type == "FolderPathName") && second != nullptr)
    resolved = ResolveReference(*second, &value);
  if (resolved.empty()) return {};
  char* encoded = PercentEncode(resolved.data(), resolved.size(), nullptr, false);
  if (encoded == nullptr)
    RaiseHostError(kErrNoMemory, "the WebDAV path could not be percent-encoded (out of memory)");
  std::string path(encoded);
  gHost.support->Free(encoded);
  return path;
}

}  // namespace vidadi::dav
