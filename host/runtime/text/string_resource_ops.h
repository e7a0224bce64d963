#pragma once
// The string-resource operation that "VerdViewUserInterface" serves.

#include <filesystem>

#include "verd_types.h"

namespace verdant::host_strings {

void LoadStringResource(const char* key, SXText text);

/// The resource folder whose strings LoadStringResource reads.
std::filesystem::path StringResourceFolder();

}  // namespace verdant::host_strings
