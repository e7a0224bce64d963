#pragma once
// A new, empty folder under the temporary folder, of this process alone.
// Test programs run side by side and one after another: a name made of the
// process ID alone comes back once the IDs wrap, and then finds what an
// earlier program left there (a host writes its stores as it ends, after
// the folder was removed).
//
// Nothing a test makes stays behind: a folder the host may still write to
// after the test (its user folders, its preference file) is removed again
// as the process ends, after the host has ended.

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
/// set-up. The caller may remove it; it is removed again as the process
/// ends. Main thread only.
const std::filesystem::path& ProcessTempFolder(const std::string& prefix);

/// Removes `folder` with all it holds as the process ends, after every
/// other static of the program (the host's stores write as they end), also
/// when it was removed before and made again since. Any thread.
void RemoveAtExit(const std::filesystem::path& folder);

/// Stops each synchronizer whose lock file is under `folder` and waits up to
/// 5 s for it: one the host started outlives the test and would write its
/// database there again after the folder was removed. The caller's thread.
void StopSynchronizersIn(const std::filesystem::path& folder);

/// A fresh folder of the test's own (MakeFreshTempFolder), removed with all
/// it holds when the guard goes, also when an assertion ended the test, and
/// again as the process ends. The owner's thread.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const {
    return path_ / child;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace verdant::testing
