#pragma once
// Saving that never leaves a half-written file behind.

#include <string>

#include "verd_types.h"

namespace verdant {

/// Writes the document beside `path` and renames it over `path`, so a
/// failed save leaves the old file as it was (the open document keeps
/// reading its own file). Raises naming the file and why.
void SaveDocumentReplacing(PDDoc doc, const std::string& path);

}  // namespace verdant
