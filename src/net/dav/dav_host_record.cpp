// The WebDAV file system's operations as the host's file-system record calls
// them: URL texts in host memory as paths, DavOpenFile records as files,
// host cabinets for item operations. A failed open tells the user.
#include <cstring>
#include <string>

#include "conduit_table.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_file_system.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi::dav {
namespace {

CachedAtom kHTTPName(CHTTPFileSysImpl::kName);

/// The URL of a path value ("" for none).
std::string UrlOf(VerdFsPath path) {
  return path == nullptr ? std::string() : std::string(static_cast<const char*>(path));
}

/// A copy in host memory, or null for an empty text or when there is no memory.
char* HostCopy(const std::string& text) {
  if (text.empty()) return nullptr;
  char* copy = nullptr;
  (void)WarnOfHostError("copy a text for the host", "", [&] {
    copy = static_cast<char*>(gHost.support->Allocate(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
  });
  return copy;
}

void ToHostRecord(const DavItemProperties& from, VerdItemProperties& to) {
  const std::size_t size = to.size;
  to = VerdItemProperties{};
  to.size = size;
  to.exists = from.exists;
  to.kind = from.folder ? VerdItemKind::kFolder : VerdItemKind::kFile;
  to.creationKnown = from.creationKnown;
  to.creation = from.creation;
  to.modifiedKnown = from.modifiedKnown;
  to.modified = from.modified;
  to.byteLength = from.length;
  to.folderSize = from.folderSize;
}

/// The path component of a URL; false when it does not split.
bool PathPart(const std::string& url, std::string& path) {
  ConduitURLParts parts{};
  parts.size = sizeof parts;
  if (gHost.conduit->SplitURL(url.c_str(), &parts) != kConduitURLOk) return false;
  path = parts.path.length > 0 ? url.substr(static_cast<std::size_t>(parts.path.offset),
                                            static_cast<std::size_t>(parts.path.length))
                               : std::string();
  return true;
}

/// Tells the user that a file did not open from the server, and why when
/// that is known (the reason names the address).
void AlertOpenFailed(const std::string& why) {
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  CHostText message(IDS_HTTP_UNABLE_TO_CONNECT);  // lives until the alert was shown
  if (!why.empty()) {
    message.AppendCString("\n\n");
    message.Append(CHostText(why.data(), why.size(), kUnicodeUTF8));
  }
  alert.SetMessage(message.get(), false);
  alert.AddButton(1);
  (void)alert.Show(nullptr);
}

std::string CabinetText(SXCabinet cabinet, const char* key) {
  const char* text = gHost.sxExtra->CabinetGetString(cabinet, key);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

TempFileRecord* CHTTPFileSysImpl::RecordOf(VerdFsFile file) {
  return static_cast<DavOpenFile*>(file);
}

std::int32_t CHTTPFileSysImpl::Open(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile) {
  if (outFile != nullptr) *outFile = nullptr;
  DavOpenFile* file = nullptr;
  const std::int32_t result =
      path == nullptr || outFile == nullptr ? kOpenFailed : Open(UrlOf(path), mode, file);
  if (result != 0) {
    AlertOpenFailed(lastError_);
    return kOpenFailed;
  }
  *outFile = file;
  return 0;
}

std::int32_t CHTTPFileSysImpl::Close(VerdFsFile file) {
  return Close(static_cast<DavOpenFile*>(file));
}

VerdFsFile CHTTPFileSysImpl::Reopen(VerdFsFile file, std::uint16_t mode, std::int32_t* error) {
  std::int32_t code = 0;
  DavOpenFile* reopened = Reopen(static_cast<DavOpenFile*>(file), mode, code);
  if (error != nullptr) *error = code;
  return reopened;
}

std::int32_t CHTTPFileSysImpl::HardFlush(VerdFsFile file) {
  return HardFlush(static_cast<DavOpenFile*>(file));
}

std::int32_t CHTTPFileSysImpl::Remove(VerdFsPath path) {
  return path == nullptr ? -1 : Remove(UrlOf(path));
}

bool CHTTPFileSysImpl::IsSameFile(void*, VerdFsPath a, VerdFsPath b) {
  return a != nullptr && b != nullptr && IsSameFile(UrlOf(a), UrlOf(b));
}

std::int32_t CHTTPFileSysImpl::GetName(VerdFsPath path, char* buffer, std::size_t size) {
  return GetName(static_cast<const char*>(path), buffer, size);
}

VerdFsPath CHTTPFileSysImpl::CopyPath(VerdFsPath path) { return HostCopy(UrlOf(path)); }

char* CHTTPFileSysImpl::UrlFromPath(VerdFsPath path) { return HostCopy(UrlOf(path)); }

void CHTTPFileSysImpl::DisposePath(VerdFsPath path) {
  if (path != nullptr) gHost.support->Free(path);
}

char* CHTTPFileSysImpl::DIPathFromPath(VerdFsPath path, VerdFsPath relativeTo) {
  if (path == nullptr) return nullptr;
  if (relativeTo == nullptr) return HostCopy(UrlOf(path));
  if (!gHost.conduit) {  // no internet table: an empty text
    char* empty = nullptr;
    (void)WarnOfHostError("copy a text for the host", "", [&] {
      empty = static_cast<char*>(gHost.support->Allocate(1));
      *empty = '\0';
    });
    return empty;
  }
  std::string own, base;
  if (!PathPart(UrlOf(path), own) || !PathPart(UrlOf(relativeTo), base)) return nullptr;
  char buffer[2048];
  std::size_t size = sizeof buffer;
  std::size_t length = 0;
  if (gHost.conduit->CombineURL(base.c_str(), own.c_str(), buffer, &size, &length) != kConduitURLOk)
    return nullptr;
  return HostCopy(std::string(buffer, length));
}

VerdFsPath CHTTPFileSysImpl::PathFromDIPath(const char* text, VerdFsPath relativeTo) {
  if (text == nullptr) return nullptr;
  const std::string base = UrlOf(relativeTo);
  const std::string url = ResolveReference(text, relativeTo == nullptr ? nullptr : &base);
  if (url.empty()) return nullptr;
  DavItemProperties properties;
  if (GetItemProperties(url, properties) != 0 || !properties.exists) return nullptr;
  return HostCopy(url);
}

SXAtom CHTTPFileSysImpl::GetFileSystemName() { return kHTTPName.Get(); }

VerdFsPath CHTTPFileSysImpl::CreatePath(SXAtom specType, const void* spec, const void* extra) {
  if (spec == nullptr) return nullptr;
  std::string type;
  std::string value;
  if (specType == host_names::gCstring.Get() || specType == host_names::gDIPath.Get()) {
    type = "Cstring";
    value = static_cast<const char*>(spec);
  } else if (specType == host_names::gDIPathWithSXText.Get()) {
    if (!gHost.sxExtra || !gHost.pdModel) return nullptr;
    type = "Cstring";
    char* bytes = nullptr;
    if (WarnOfHostError("read the path's text", "",
                        [&] {
                          bytes = gHost.sxExtra->CopyTextEncodedBytes(
                              static_cast<SXText>(const_cast<void*>(spec)),
                              gHost.pdModel->HostEncoding());
                        }) != 0 ||
        bytes == nullptr)
      return nullptr;
    value = bytes;
    gHost.support->Free(bytes);
  } else if (specType == host_names::gInFolder.Get() ||
             specType == host_names::gFolderPathName.Get()) {
    type = "FolderPathName";
    value = static_cast<const char*>(spec);
  } else {
    return nullptr;
  }
  const std::string second = extra == nullptr ? std::string() : static_cast<const char*>(extra);
  std::string path;
  const std::int32_t code = WarnOfHostError("make the path", "", [&] {
    path = CreatePath(type, value, extra == nullptr ? nullptr : &second);
  });
  return code == 0 ? HostCopy(path) : nullptr;
}

std::int32_t CHTTPFileSysImpl::GetItemProperties(VerdFsPath path, VerdItemProperties* properties) {
  if (path == nullptr || properties == nullptr) return -1;
  DavItemProperties found;
  const std::int32_t result = GetItemProperties(UrlOf(path), found);
  if (result == 0) ToHostRecord(found, *properties);
  return result;
}

VerdFsFolderIterator CHTTPFileSysImpl::FirstFolderItem(VerdFsPath folder,
                                                       VerdItemProperties* properties,
                                                       VerdFsPath* outItem) {
  if (outItem != nullptr) *outItem = nullptr;
  if (folder == nullptr || properties == nullptr || outItem == nullptr) return nullptr;
  DavItemProperties found;
  std::string url;
  DavFolderIterator* iterator = FirstFolderItem(UrlOf(folder), found, url);
  if (iterator == nullptr) return nullptr;
  ToHostRecord(found, *properties);
  *outItem = HostCopy(url);
  return iterator;
}

bool CHTTPFileSysImpl::NextFolderItem(VerdFsFolderIterator iterator, VerdItemProperties* properties,
                                      VerdFsPath* outItem) {
  if (outItem != nullptr) *outItem = nullptr;
  if (properties == nullptr || outItem == nullptr) return false;
  DavItemProperties found;
  std::string url;
  if (!NextFolderItem(static_cast<DavFolderIterator*>(iterator), found, url)) return false;
  ToHostRecord(found, *properties);
  *outItem = HostCopy(url);
  return true;
}

void CHTTPFileSysImpl::DestroyFolderIterator(VerdFsFolderIterator iterator) {
  DestroyFolderIterator(static_cast<DavFolderIterator*>(iterator));
}

std::int32_t CHTTPFileSysImpl::CreateFolder(VerdFsPath path) {
  return path == nullptr ? -1 : CreateFolder(UrlOf(path));
}

std::int32_t CHTTPFileSysImpl::RemoveFolder(VerdFsPath path) {
  return path == nullptr ? -1 : RemoveFolder(UrlOf(path));
}

VerdFsPath CHTTPFileSysImpl::GetParent(VerdFsPath path) { return HostCopy(GetParent(UrlOf(path))); }

std::int32_t CHTTPFileSysImpl::PerformItemOperation(VerdFsPath path, const char* operation,
                                                    SXCabinet parameters) {
  if (path == nullptr || operation == nullptr) return -1;
  std::map<std::string, std::string> given;
  if (parameters != nullptr && gHost.sxExtra && std::strcmp(operation, "checkin") == 0)
    given["Comment"] = CabinetText(parameters, "Comment");
  std::vector<std::map<std::string, std::string>> history;
  const std::int32_t result = PerformItemOperation(
      UrlOf(path), operation, parameters != nullptr ? &given : nullptr, &history);
  if (result != 0 || parameters == nullptr || !gHost.sxExtra ||
      std::strcmp(operation, "history") != 0)
    return result;
  // The versions go into the caller's cabinet as "0", "1", ... each a cabinet of its keys.
  const std::int32_t code = CatchHostError([&] {
    for (std::size_t i = 0; i < history.size(); ++i) {
      const SXCabinet entry = gHost.sxExtra->NewCabinet();
      for (const auto& [key, value] : history[i])
        gHost.sxExtra->CabinetPutString(entry, key.c_str(), value.c_str());
      gHost.sxExtra->CabinetPutCabinet(parameters, std::to_string(i).c_str(), entry);
    }
  });
  return code == 0 ? result : code;
}

}  // namespace vidadi::dav
