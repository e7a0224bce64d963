#pragma once
// The special folders of the viewer: the user's XDG base folders, each with
// "verdant/" below it, and the split of a file name into base and extension.

#include <cstdint>
#include <optional>
#include <string>

#include "verd_files.h"
#include "verd_types.h"

namespace verdant {

/// The folder of a kind, or none for an unknown domain or kind or when
/// neither the XDG variable nor HOME gives an absolute folder.
std::optional<std::string> SpecialFolder(std::int32_t domain, std::int32_t kind);

/// The VerdView operations (see verd_view_table.h).
std::int32_t SpecialFolderPath(std::int32_t domain, std::int32_t kind, bool create,
                               SXFileSys* outFileSys, SXPath* outPath);
bool SplitFileName(SXFileSys fileSys, SXPath path, char** outBase, char** outExtension);

}  // namespace verdant
