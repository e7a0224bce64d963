#pragma once
// Addresses of the plug-in's own namespaces, which name no network place.

#include <string_view>

namespace vidadi {

struct TextString;

/// True when the bytes begin with "local://" or "urn://" (case matters).
bool IsLocalOrUrnUrl(std::string_view bytes);
/// The same for the bytes of a text record (false for null).
bool IsLocalOrUrnUrl(const TextString* record);

}  // namespace vidadi
