#pragma once
// Files and folders on disk named by path handles: what they are, making
// and removing them, opening files.

#include <cstdint>

#include "verd_files.h"
#include "verd_types.h"

namespace verdant {

/// The VerdSupport operations (see verd_support_table.h).
std::int32_t GetFileInfo(SXFileSys fileSys, SXPath path, VerdFileInfo* info);
std::int32_t CreateFolder(SXFileSys fileSys, SXPath path, bool withParents);
std::int32_t CreateNewFolder(SXFileSys fileSys, SXPath path);
std::int32_t RemoveFile(SXFileSys fileSys, SXPath path);
std::int32_t RemoveFolder(SXFileSys fileSys, SXPath path);
std::int32_t OpenFile(SXFileSys fileSys, SXPath path, std::uint16_t mode, SXFile* outFile);

}  // namespace verdant
