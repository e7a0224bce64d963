/*
 * Finds network volumes through the kernel's mount table, in which the FUSE mount of gvfs is an
 * entry too. MountsOf filters that table; ListMountedVolumes then looks for shares among the
 * folders inside each gvfs mount, while ListMountTableVolumes tests the entries themselves. Both
 * append records to the caller's vector. VolumeRecordOfPath joins the two lists and picks the
 * volume that holds a path most closely.
 */
#include "net/smb/mounted_volumes.h"

#include <mntent.h>

#include <filesystem>
#include <functional>
#include <map>

#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"

namespace vidadi::smb {

namespace {

constexpr const char* kMountTable = "/proc/self/mounts";
constexpr const char* kGvfsFuseType = "fuse.gvfsd-fuse";

// An empty text stays empty instead of turning into the root folder.
std::string WithSlash(std::string text) {
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

/// The mount points of one file-system type in the mount table, with
/// their mounted-from names.
std::vector<std::pair<std::string, std::string>> MountsOf(
    const std::function<bool(const std::string&)>& typeWanted,
    std::vector<std::string>* types = nullptr) {
  std::vector<std::pair<std::string, std::string>> found;
  FILE* table = ::setmntent(kMountTable, "r");
  // A table that cannot be opened looks the same to callers as one without matches.
  if (table == nullptr) return found;
  mntent entry{};
  char buffer[4096];
  while (::getmntent_r(table, &entry, buffer, sizeof buffer) != nullptr) {
    if (!typeWanted(entry.mnt_type)) continue;
    // The entry's strings point into the buffer, which the next read overwrites, so they are
    // copied here.
    found.emplace_back(entry.mnt_fsname, entry.mnt_dir);
    // Pushed in step with `found`, so that one index fits both vectors.
    if (types != nullptr) types->push_back(entry.mnt_type);
  }
  ::endmntent(table);
  return found;
}

/// The key=value pieces of a gvfs mount name after its "kind:" prefix;
/// values carry %xx escapes.
std::map<std::string, std::string> MountSpec(const std::string& text) {
  std::map<std::string, std::string> spec;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last piece has no comma: npos is cut down to the text's length, and the step past it
    // ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string piece = text.substr(start, comma - start);
    const std::size_t equals = piece.find('=');
    if (equals != std::string::npos) {
      std::string value = piece.substr(equals + 1);
      try {
        // Unescaping after the split keeps a value with an escaped comma (%2C) in one piece.
        value = PercentUnescape(value, 0, value.size());
      } catch (const PRException&) {
      }  // a value without escapes as written
      spec[piece.substr(0, equals)] = value;
    }
    start = comma + 1;
  }
  return spec;
}

}  // namespace

bool VolumeRecordFromFuseFolder(const std::string& fuseRoot, const std::string& name,
                                NetworkVolumeRecord& record) {
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = name.substr(0, colon);
  auto spec = MountSpec(name.substr(colon + 1));
  // Looking up a missing key adds an empty value, so absent and empty keys count alike here and
  // below.
  std::string server = spec["server"].empty() ? spec["host"] : spec["server"];
  if (server.empty()) return false;
  if (!spec["port"].empty()) server += ":" + spec["port"];
  if (kind == "smb-share") {
    if (spec["share"].empty()) return false;
    record.url = "file://" + server + "/" + spec["share"] + "/";
    record.type = "smbfs";
  } else if (kind == "dav" || kind == "davs") {
    record.url = "file://" + server + WithSlash(spec["prefix"].empty() ? "/" : spec["prefix"]);
    record.type = "webdav";
  } else {
    return false;
  }
  // The folder name goes in with its escapes, since that is how it is spelled on disk.
  record.localPath = WithSlash((std::filesystem::path(fuseRoot) / name).string());
  return true;
}

bool VolumeRecordFromMountEntry(const std::string& type, const std::string& from,
                                const std::string& on, NetworkVolumeRecord& record) {
  const bool smb = type == "cifs" || type == "smb3" || type.starts_with("smbfs");
  if (!smb || from.empty() || on.empty()) return false;
  // "//server/share" (a user before "@" in older forms is dropped).
  std::string source = from;
  if (const auto at = source.find('@'); at != std::string::npos) source = source.substr(at + 1);
  while (source.starts_with("/")) source.erase(0, 1);
  record.url = WithSlash("file://" + source);
  // cifs and smb3 are recorded as "smbfs", the type that FindMountedShare and SmbURLOfLocalPath
  // compare with.
  record.type = type.starts_with("smbfs") ? type : "smbfs";
  record.localPath = WithSlash(on);
  return true;
}

bool ListMountedVolumes(std::vector<NetworkVolumeRecord>& records) {
  // The vector may hold records from an earlier call, so its growth tells whether any were found,
  // not its size.
  const std::size_t before = records.size();
  for (const auto& [from, on] : MountsOf([](const std::string& t) { return t == kGvfsFuseType; })) {
    std::error_code error;
    // With the error code, a mount that cannot be opened gives an empty listing instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(on, error)) {
      NetworkVolumeRecord record;
      if (VolumeRecordFromFuseFolder(on, entry.path().filename().string(), record))
        records.push_back(std::move(record));
    }
  }
  return records.size() > before;
}

bool ListMountTableVolumes(std::vector<NetworkVolumeRecord>& records) {
  const std::size_t before = records.size();
  std::vector<std::string> types;
  const auto mounts = MountsOf([](const std::string&) { return true; }, &types);
  for (std::size_t index = 0; index < mounts.size(); ++index) {
    NetworkVolumeRecord record;
    if (VolumeRecordFromMountEntry(types[index], mounts[index].first, mounts[index].second, record))
      records.push_back(std::move(record));
  }
  return records.size() > before;
}

bool VolumeRecordOfPath(const std::string& path, NetworkVolumeRecord& record) {
  std::vector<NetworkVolumeRecord> records;
  ListMountedVolumes(records);
  ListMountTableVolumes(records);
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  // The closing slash lets "/mnt/docs" match a volume mounted there, while "/mnt/docs2" does not
  // match "/mnt/docs/".
  const std::string asFolder = WithSlash(normal);
  std::size_t best = 0;
  // With volumes at "/mnt/a/" and "/mnt/a/b/", the path "/mnt/a/b/x" belongs to the second. On
  // equal length the earlier record stays, so a gvfs volume wins over the mount table. Without a
  // match `record` is left untouched.
  for (const auto& candidate : records)
    if (asFolder.starts_with(candidate.localPath) && candidate.localPath.size() > best) {
      best = candidate.localPath.size();
      record = candidate;
    }
  return best > 0;
}

}  // namespace vidadi::smb
