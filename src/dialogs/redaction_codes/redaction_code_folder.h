#pragma once
// Where the redaction-code sets are stored: one folder per language code
// in the user's "Redaction" folder. A language's folder starts as a copy
// of the application's default sets for that language.

#include <string>
#include <vector>

namespace vidadi {

/// What a path names. Something that cannot be looked into counts as
/// taken (kOther), so that nothing is written over it.
enum class CodeItem { kNone, kFile, kOther };
CodeItem CodeItemAt(const std::string& path);

/// The files (not folders) of a folder, in the order the system lists them.
std::vector<std::string> FilesOfFolder(const std::string& folder);

}  // namespace vidadi
