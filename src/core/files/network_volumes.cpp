/*
 * Translates between file URLs under a mount point and the network URLs behind them. EntryOf turns
 * each row of the mount table into a local and a remote prefix, and a mapping exchanges one prefix
 * for the other and keeps the remainder. MapURLByPrefixTable goes from local to network;
 * MountSMBURL goes the other way by parsing the address, finding the mounted share and appending
 * the rest. Nothing is cached between calls, so each lookup reads the table again. Network
 * prefixes end in a slash, which keeps "/mnt/a" from matching "/mnt/ab".
 */
#include "core/files/network_volumes.h"

#include <mntent.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace vidadi {
namespace {

enum class NetworkKind { kNone, kWebDAV, kSMB };

struct NetworkFileSystem {
  const char* typeName;
  NetworkKind kind;
};

// How Linux names the file systems of network folders.
constexpr std::array kNetworkFileSystems{
    NetworkFileSystem{"davfs", NetworkKind::kWebDAV},
    NetworkFileSystem{"fuse.davfs2", NetworkKind::kWebDAV},
    NetworkFileSystem{"cifs", NetworkKind::kSMB},
    NetworkFileSystem{"smb3", NetworkKind::kSMB},
};

constexpr const char* kNotNetwork = "na";
constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHostFileURL = "file://localhost/";
constexpr std::array<const char*, 3> kSMBPrefixes{"file://///", "file://localhost///", "smb://"};

NetworkKind KindOfType(std::string_view type) {
  for (const NetworkFileSystem& fs : kNetworkFileSystems)
    if (type == fs.typeName) return fs.kind;
  return NetworkKind::kNone;
}

// A WebDAV source is the server's URL; one without scheme is taken as http.
std::string WebDAVPrefix(std::string_view source) {
  std::string prefix(source);
  if (!prefix.starts_with("http://") && !prefix.starts_with("https://"))
    prefix.insert(0, "http://");
  EnsureTrailingSlash(prefix);
  return prefix;
}

// An SMB source is "//server/share", perhaps with "user@" before the server.
std::string SMBPrefix(std::string_view source) {
  while (source.starts_with('/')) source.remove_prefix(1);
  if (const std::size_t at = source.find('@'); at != std::string_view::npos)
    source.remove_prefix(at + 1);
  std::string prefix = std::string(kFileScheme) + "//" + std::string(source);
  EnsureTrailingSlash(prefix);
  return prefix;
}

MountEntry EntryOf(const mntent& mount) {
  // Starts as a volume that is no network folder; the prefixes are replaced only when type, source
  // and folder are all usable.
  MountEntry entry{kNotNetwork, mount.mnt_type != nullptr ? mount.mnt_type : "", kNotNetwork};
  const std::string_view source = mount.mnt_fsname != nullptr ? mount.mnt_fsname : "";
  const std::string_view folder = mount.mnt_dir != nullptr ? mount.mnt_dir : "";
  const NetworkKind kind = KindOfType(entry.typeName);
  if (kind == NetworkKind::kNone || source.empty() || folder.empty()) return entry;
  entry.remotePrefix = kind == NetworkKind::kWebDAV ? WebDAVPrefix(source) : SMBPrefix(source);
  entry.localPrefix = std::string(kFileScheme) + std::string(folder);
  EnsureTrailingSlash(entry.localPrefix);
  return entry;
}

// unique_ptr calls this only for a table that was opened, so endmntent does not see null.
struct MountTableClose {
  void operator()(FILE* table) const { endmntent(table); }
};

constexpr std::size_t kMountLineBuffer = 4096;

}  // namespace

bool StartsWithText(const char* text, const char* prefix, std::size_t* prefixLength) {
  if (text == nullptr || prefix == nullptr) return false;
  const std::size_t length = std::strlen(prefix);
  // Equal lengths are refused, so a mount folder's own URL does not match its prefix; only
  // something below it does.
  if (length >= std::strlen(text) || std::strncmp(text, prefix, length) != 0) return false;
  if (prefixLength != nullptr) *prefixLength = length;
  return true;
}

bool TextsEqual(const std::string& a, const std::string& b, bool exact) {
  if (a.size() != b.size()) return false;
  return exact ? a == b : strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

void EnsureTrailingSlash(std::string& text) {
  if (!text.empty() && text.back() != '/') text.push_back('/');
}

bool NextPathComponent(const std::string& text, std::size_t& position, std::string* component) {
  // Needs room for at least one character and a slash. From position 0, "S/R/x" gives "S" and
  // moves to 2, the start of the next component.
  if (position + 2 > text.size() || text[position] == '/') return false;
  const std::size_t slash = text.find('/', position);
  if (slash == std::string::npos) return false;
  if (component != nullptr) *component = text.substr(position, slash - position);
  position = slash + 1;
  return true;
}

bool ListMountedVolumes(std::vector<MountEntry>& list, const char* mountTable) {
  list.clear();
  const std::unique_ptr<FILE, MountTableClose> table(setmntent(mountTable, "r"));
  if (!table) return false;
  mntent mount{};
  std::array<char, kMountLineBuffer> line{};
  // The strings in mount point into the line buffer, which the next row overwrites; EntryOf
  // therefore copies them into the entry.
  while (getmntent_r(table.get(), &mount, line.data(), static_cast<int>(line.size())) != nullptr)
    list.push_back(EntryOf(mount));
  return !list.empty();
}

std::size_t RefreshMountTable(const char* mountTable) {
  std::vector<MountEntry> list;
  ListMountedVolumes(list, mountTable);
  return list.size();
}

bool MapURLByPrefixTable(const char* url, std::string& out, const char* mountTable) {
  if (url == nullptr) return false;
  std::string text(url);
  if (text.size() > kLocalHostFileURL.size() && text.starts_with(kLocalHostFileURL))
    text = "file:///" + text.substr(kLocalHostFileURL.size());
  std::vector<MountEntry> volumes;
  if (!ListMountedVolumes(volumes, mountTable)) return false;
  for (const MountEntry& volume : volumes) {
    // The marker is not a real prefix: without this test a text beginning with "na" could match
    // it.
    if (volume.localPrefix == kNotNetwork) continue;
    std::size_t length = 0;
    if (!StartsWithText(text.c_str(), volume.localPrefix.c_str(), &length)) continue;
    out = volume.remotePrefix + text.substr(length);
    return true;
  }
  return false;
}

bool ParseSMBURL(const char* url, std::string& server, std::string& share, std::string* rest) {
  if (url == nullptr) return false;
  std::string text(url);
  // Done before the prefix test, so that an address written with backslashes can match too.
  std::replace(text.begin(), text.end(), '\\', '/');
  std::size_t position = std::string::npos;
  for (const char* prefix : kSMBPrefixes) {
    std::size_t length = 0;
    if (StartsWithText(text.c_str(), prefix, &length)) {
      position = length;
      break;
    }
  }
  if (position == std::string::npos) return false;
  if (!NextPathComponent(text, position, &server) || !NextPathComponent(text, position, &share))
    return false;
  // Any rest counts, a one-character name too.
  if (rest != nullptr && position < text.size()) *rest = text.substr(position);
  return true;
}

bool FindSMBMountPoint(const std::string& server, const std::string& share, std::string& out,
                       const char* mountTable) {
  RefreshMountTable(mountTable);
  const std::string expected = std::string(kFileScheme) + "//" + server + "/" + share + "/";
  std::vector<MountEntry> volumes;
  if (!ListMountedVolumes(volumes, mountTable)) return false;
  for (const MountEntry& volume : volumes) {
    // Checks the type as well as the prefix, so a WebDAV mount is not taken for a share.
    if (KindOfType(volume.typeName) != NetworkKind::kSMB) continue;
    if (!TextsEqual(volume.remotePrefix, expected, false)) continue;
    out = volume.localPrefix;
    return true;
  }
  return false;
}

bool MountSMBURL(const char* url, std::string& out, const char* mountTable) {
  std::string server;
  std::string share;
  std::string rest;
  if (!ParseSMBURL(url, server, share, &rest)) return false;
  if (!FindSMBMountPoint(server, share, out, mountTable)) return false;
  out += rest;
  return true;
}

}  // namespace vidadi
