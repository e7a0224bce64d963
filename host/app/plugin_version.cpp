/*
 * Finds the folder of a plug-in's resources through its resource map and looks up the version
 * string there; `why` names the folder and the key when it gives none.
 */
#include "host/app/plugin_version.h"

#include "host/runtime/core/resource_files.h"
#include "host/runtime/text/string_table.h"

namespace verdant {

namespace {
constexpr const char* kVersionKey = "IDS_REAL_VERSION";
}  // namespace

std::optional<std::string> PluginVersion(VerdBundle bundle, std::string& why) {
  const std::filesystem::path folder = ResourceFolder(OpenResourceMap(bundle));
  std::optional<std::string> version = FindResourceString(folder, kVersionKey);
  if (!version || version->empty())
    why = "the plug-in's resources in " + folder.string() + " give no " + kVersionKey;
  return version;
}

}  // namespace verdant
