#pragma once
// Addresses of the plug-in's own namespaces, which name no network place.

#include <string_view>

namespace vidadi {

/// True when the bytes begin with "local://" or "urn://" (case matters).
bool IsLocalOrUrnUrl(std::string_view bytes);

}  // namespace vidadi
