/*
 * Decides from the text of a path alone, without looking at the disk, whether a script may write a
 * reviewer's file there. ScriptMayWriteFile first puts every script through the rules on the
 * path's form and name, then lets the user's own scripts through and holds the rest to the folder
 * rules.
 */
#include "review/store/review_file_path_check.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/host/host_names.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

// Top folders of the system that no document's script writes into.
constexpr std::array<std::string_view, 14> kSystemFolders = {
    "bin",    "boot", "dev",  "etc",  "lib", "lib32", "lib64",
    "libx32", "proc", "root", "sbin", "sys", "usr",   "var"};

bool IsUsersOwnScript(QSHFTContext engine) {
  // Two pairs of atoms, closed by a null pair. No engine counts as not the user's own.
  const std::array<SXAtom, 6> pairs = {host_names::gBatch.Get(),
                                       host_names::gExec.Get(),
                                       host_names::gConsole.Get(),
                                       host_names::gExec.Get(),
                                       kNullAtom,
                                       kNullAtom};
  return engine != nullptr && gHost.qshft->IsContextKind(engine, pairs.data(), true);
}

std::vector<std::string_view> PartsOf(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    // Empty parts are dropped, so "//usr//a.fdf" still has "usr" as its first part. The views
    // point into the caller's path and must not outlive it.
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool EndsWithType(std::string_view name, std::string_view type) {
  // At least one character must stand before the dot. Only the name is lowered, so the type has to
  // come in small letters: "A.FDF" matches "fdf".
  if (name.size() <= type.size() + 1 || name[name.size() - type.size() - 1] != '.') return false;
  const std::string_view tail = name.substr(name.size() - type.size());
  for (std::size_t i = 0; i < type.size(); ++i) {
    const char c =
        tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != type[i]) return false;
  }
  return true;
}

}  // namespace

bool ScriptMayWriteFile(QSHFTContext engine, const std::string& posixPath, const char* type) {
  if (posixPath.empty() || posixPath.front() != '/' || type == nullptr) return false;
  // A call that takes the path as a C string would stop at the zero byte, and so at another name
  // than the one tested here.
  if (posixPath.find('\0') != std::string::npos) return false;
  const std::vector<std::string_view> parts = PartsOf(posixPath);
  if (parts.empty()) return false;
  for (const std::string_view part : parts)
    if (part == "." || part == "..") return false;
  // Names of ".fdf" alone (an unnamed reviewer) are a store's own files too.
  const std::string_view name = parts.back();
  if (!EndsWithType(name, type) && name != std::string(".") + type) return false;
  if (IsUsersOwnScript(engine)) return true;
  for (const std::string_view folder : kSystemFolders)
    if (parts.front() == folder) return false;
  // The last part, the file's own name, is left out: "/home/a/.fdf" passes, "/home/.b/c.fdf" does
  // not.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i)
    if (parts[i].front() == '.') return false;
  return true;
}

}  // namespace vidadi
