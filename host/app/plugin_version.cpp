#include "plugin_version.h"

#include "resource_files.h"

namespace verdant {

std::optional<std::string> PluginVersion(VerdBundle bundle, std::string& why) {
  (void)bundle;
  why = "this host cannot read string resources yet, so the plug-in's IDS_REAL_VERSION is unknown";
  return std::nullopt;
}

}  // namespace verdant
