#pragma once
// Temporary files, always made exclusively: a name is answered only for a
// file that this call created, so no other process can have it first.

#include <string>

#include "verd_types.h"

namespace verdant {

/// The system's temporary folder: TMPDIR when it names a folder, else /tmp.
std::string TemporaryFolder();

/// Creates an empty new file "verdant-XXXXXX<extension>" in the folder and
/// answers its path; raises a file error naming the folder when it cannot.
std::string CreateExclusiveFile(const std::string& folder, const std::string& extension);

/// The VerdSupport operations (see verd_support_table.h).
SXPath TempPath(SXFileSys fileSys, SXPath folder);
SXPath CreateTempFile(SXFileSys fileSys, const char* extension);

}  // namespace verdant
