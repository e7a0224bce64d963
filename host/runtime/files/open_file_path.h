#pragma once
// The path an open file was opened at.

#include <string>

#include "verd_types.h"

namespace verdant {

/// VerdSupport.OpenFilePath (see verd_support_table.h).
SXPath OpenFilePath(SXFile file);
/// VerdSupport.URLOfFile.
char* URLOfFile(SXFile file);
/// VerdSupport.FileSystemOfFile.
SXFileSys FileSystemOfFile(SXFile file);
/// "file://" and the percent-escaped absolute path.
std::string FileURLOfPath(const std::string& absolutePath);

}  // namespace verdant
