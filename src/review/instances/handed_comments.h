#pragma once
// The comments one running copy hands the other as a file: a batch run's
// offline copy goes back online into the review document a window shows,
// and the run saves its own document nowhere. The file lives in the
// program's private runtime folder; the copy that takes it removes it.

#include <string>

namespace vidadi {

/// Copies `from` into the private runtime folder under a name of its own;
/// the new path, or empty with `why`.
std::string HandedCommentsFile(const std::string& from, std::string& why);
/// Whether `path` is such a file of this user: a plain file directly in the
/// private runtime folder, named as HandedCommentsFile names them. Nothing
/// else is read or removed on the other copy's word.
bool IsHandedCommentsFile(const std::string& path);

}  // namespace vidadi
