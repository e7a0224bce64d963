/*
 * Takes classic colon paths apart, puts them together again and derives them from "/"-separated
 * ones. ComposeColonFileName relies on SplitColonPath telling an absent part from an empty one,
 * since that decides whether a ':' or '.' is written. PathToColonText asks the host for a path's
 * text and converts it only on a colon file system.
 */
#include "core/files/colon_paths.h"

#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/text_string.h"

namespace vidadi {

ColonPathParts SplitColonPath(std::string_view colonPath) {
  ColonPathParts parts;
  std::string_view name = colonPath;
  if (const std::size_t colon = colonPath.rfind(':'); colon != std::string_view::npos) {
    parts.folder = std::string(colonPath.substr(0, colon));
    name = colonPath.substr(colon + 1);
  }
  // Only the part after the last ':' is searched, so a dot in a folder does not count:
  // "Disk:v1.2:Report" has no extension.
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    parts.extension = std::string(name.substr(dot + 1));
    name = name.substr(0, dot);
  }
  parts.name = std::string(name);
  return parts;
}

std::string ComposeColonFileName(std::string_view colonPath, const char* folder, const char* name,
                                 const char* extension) {
  const ColonPathParts parts = SplitColonPath(colonPath);
  std::string composed;
  if (folder != nullptr || parts.folder) {
    composed = folder != nullptr ? std::string(folder) : *parts.folder;
    composed += ':';
  }
  composed += name != nullptr ? std::string(name) : parts.name;
  // Only null means "not given": an empty extension still writes the dot. With "fdf" given,
  // "Disk:Report.pdf" becomes "Disk:Report.fdf".
  if (extension != nullptr || parts.extension) {
    composed += '.';
    composed += extension != nullptr ? std::string(extension) : *parts.extension;
  }
  return composed;
}

std::string ColonFormOfDIPath(std::string_view diPath) {
  std::string colon(diPath);
  for (char& c : colon)
    if (c == '/') c = ':';
  // Absolute paths start with their disk; relative ones with a ':'.
  if (!colon.empty() && colon.front() == ':') return colon.substr(1);
  // A relative "Folder/File" has no leading separator to drop and gains a ':' instead; an empty
  // path becomes ":".
  return ":" + colon;
}

void PathToColonText(SXPath path, SXFileSys fileSys, TextString* out) {
  if (path == nullptr || out == nullptr) return;
  const VerdSupportTable& support = *gHost.support.table;
  const SXFileSys system = fileSys != nullptr ? fileSys : support.DefaultFileSystem();
  const CHostBlock text(support.PathToDIPath(system, path, nullptr));
  if (text.get() == nullptr) return;
  if (support.IsHFSFileSystem(system)) {
    TextString::SetCText(out, ColonFormOfDIPath(text.get()).c_str(), kTextHostScript);
    return;
  }
  TextString::SetCText(out, text.get(), kTextHostScript);
}

}  // namespace vidadi
