#pragma once
// A new, empty folder under the temporary folder, of this process alone.
// Test programs run side by side and one after another: a name made of the
// process ID alone comes back once the IDs wrap, and then finds what an
// earlier program left there (a host writes its stores as it ends, after
// the folder was removed).

#include <filesystem>
#include <string>

namespace verdant::testing {

/// Makes "<temp>/<prefix>XXXXXX" with a name no other folder has (mode
/// 0700) and returns it; raises std::filesystem::filesystem_error when it
/// cannot be made. The caller removes it.
std::filesystem::path MakeFreshTempFolder(const std::string& prefix);

/// This process's folder for `prefix`: the first call makes it as
/// MakeFreshTempFolder does, later calls give the same path (also after the
/// caller removed the folder). For the folders a test makes again in each
/// set-up. Main thread only; the caller removes it.
const std::filesystem::path& ProcessTempFolder(const std::string& prefix);

}  // namespace verdant::testing
