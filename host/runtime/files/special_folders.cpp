/*
 * Finds the folders for settings, caches, data and similar, and splits file names into base and
 * extension. SpecialFolder only composes a path, from the resource folder for the application
 * domain or from environment variables for the user domain. SpecialFolderPath turns that text into
 * a path handle, then checks the disk and creates the folder if asked. Its caller owns the
 * returned path and must release it.
 */
#include "host/runtime/files/special_folders.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/runtime/core/resource_files.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/disk_items.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant {
namespace {

struct XdgFolder {
  VerdSpecialFolder kind;
  const char* variable;
  const char* belowHome;  // the XDG default when the variable is unset
};

constexpr std::array kXdgFolders{
    XdgFolder{kFolderConfig, "XDG_CONFIG_HOME", ".config"},
    XdgFolder{kFolderCache, "XDG_CACHE_HOME", ".cache"},
    XdgFolder{kFolderData, "XDG_DATA_HOME", ".local/share"},
    XdgFolder{kFolderState, "XDG_STATE_HOME", ".local/state"},
};

constexpr const char* kOurFolder = "verdant";

// XDG says a relative value is to be ignored.
const char* AbsoluteOrNull(const char* value) {
  // An empty variable also fails this test, so it counts as unset.
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

char* CopyToHostMemory(const std::string& text) {
  auto* block = static_cast<char*>(AllocateBlock(text.size() + 1));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

}  // namespace

std::optional<std::string> SpecialFolder(std::int32_t domain, std::int32_t kind) {
  constexpr const char* kStamps = "stamps";
  if (domain == kFolderDomainApplication) {
    const std::filesystem::path shared = ResourceFolder(kHostResourceFile);
    if (shared.empty()) return std::nullopt;
    if (kind == kFolderStamps) return NormalPath((shared / kStamps).string());
    if (kind == kFolderRedaction) return NormalPath((shared / "redaction").string());
    return std::nullopt;
  }
  if (domain != kFolderDomainUser) return std::nullopt;
  if (kind == kFolderStamps) {
    // Built on the user's data folder, so it follows the same variables: with HOME "/home/a" and
    // XDG_DATA_HOME unset, the result is "/home/a/.local/share/verdant/stamps".
    const std::optional<std::string> data = SpecialFolder(domain, kFolderData);
    if (!data) return std::nullopt;
    return NormalPath(*data + "/" + kStamps);
  }
  if (kind == kFolderRedaction) {
    const std::optional<std::string> config = SpecialFolder(domain, kFolderConfig);
    if (!config) return std::nullopt;
    // Spelled with a capital here but in lower case in the application domain; the difference
    // matters on case-sensitive disks.
    return NormalPath(*config + "/Redaction");
  }
  for (const XdgFolder& folder : kXdgFolders) {
    if (folder.kind != kind) continue;
    // The variable replaces the whole base, including the part below HOME: XDG_CACHE_HOME "/var/c"
    // gives "/var/c/verdant".
    if (const char* value = AbsoluteOrNull(std::getenv(folder.variable)))
      return NormalPath(std::string(value) + "/" + kOurFolder);
    if (const char* home = AbsoluteOrNull(std::getenv("HOME")))
      return NormalPath(std::string(home) + "/" + folder.belowHome + "/" + kOurFolder);
    // Without an absolute HOME there is no answer, rather than a folder relative to wherever the
    // host was started.
    return std::nullopt;
  }
  return std::nullopt;
}

std::int32_t SpecialFolderPath(std::int32_t domain, std::int32_t kind, bool create,
                               SXFileSys* outFileSys, SXPath* outPath) {
  if (outPath == nullptr) RaiseBadArgument("no place for the special folder's path");
  *outPath = nullptr;
  // Set before the lookup, so it is filled in even when a code is returned; outPath stays null in
  // that case.
  if (outFileSys != nullptr) *outFileSys = DefaultFileSystem();
  const std::optional<std::string> folder = SpecialFolder(domain, kind);
  if (!folder) return kFileErrNotFound;
  SXPath path = NewPath(*folder);
  VerdFileInfo info;
  // A missing folder is created or reported as not found, and an item of another kind gives
  // kFileErrExists. A failure of the query itself is passed on and creates nothing.
  std::int32_t code = GetFileInfo(nullptr, path, &info);
  if (code == kFileErrNone && !info.exists)
    code = create ? CreateFolder(nullptr, path, true) : kFileErrNotFound;
  else if (code == kFileErrNone && info.kind != VerdItemKind::kFolder)
    code = kFileErrExists;
  if (code != kFileErrNone) {
    // The caller gets no handle on failure, so it must be released here or it would stay in the
    // registry.
    ReleasePath(nullptr, path);
    return code;
  }
  *outPath = path;
  return kFileErrNone;
}

// Either output may be null when not wanted. Results are separate host memory blocks owned by the
// caller, and a missing extension leaves its output null. Only the root, which has no name,
// answers false.
bool SplitFileName(SXFileSys fileSys, SXPath path, char** outBase, char** outExtension) {
  CheckFileSystem(fileSys);
  const std::string name = std::filesystem::path(PathOf(path)).filename().string();
  if (outBase != nullptr) *outBase = nullptr;
  if (outExtension != nullptr) *outExtension = nullptr;
  if (name.empty()) return false;
  // A leading dot marks a hidden name, not an extension.
  const std::size_t dot = name.rfind('.');
  // The last dot decides, and something must follow it: "a.tar.gz" gives "a.tar" and "gz", while
  // "notes." and ".profile" are all base.
  const bool hasExtension = dot != std::string::npos && dot != 0 && dot + 1 < name.size();
  if (outBase != nullptr) *outBase = CopyToHostMemory(hasExtension ? name.substr(0, dot) : name);
  if (outExtension != nullptr && hasExtension)
    *outExtension = CopyToHostMemory(name.substr(dot + 1));
  return true;
}

}  // namespace verdant
