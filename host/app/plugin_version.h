#pragma once
// The version a plug-in gives in its string resources.

#include <optional>
#include <string>

#include "verd_types.h"

namespace verdant {

/// The plug-in's "IDS_REAL_VERSION" string, or none with `why` filled.
std::optional<std::string> PluginVersion(VerdBundle bundle, std::string& why);

}  // namespace verdant
