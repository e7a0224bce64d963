#pragma once
// Unique texts for MIME boundaries and Content-IDs.

#include <string>

namespace vidadi::soap {

/// A new unique id from the host, as text without "-".
std::string MakeUniqueId();

}  // namespace vidadi::soap
