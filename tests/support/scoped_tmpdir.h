#pragma once
// TMPDIR pointed at a new folder of the test's own for a scope, so that a
// test can see what a program it starts leaves in its temporary folder (the
// programs inherit it). The old value comes back and the folder goes with
// the scope, also when an assertion ended the test. The owner's thread.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace verdant::testing {

class ScopedTmpdir {
 public:
  ScopedTmpdir() {
    if (const char* before = ::getenv("TMPDIR")) before_ = before;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vidadi-tmpdir-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("making a test's temporary folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    path_ = pattern;
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (before_)
      ::setenv("TMPDIR", before_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The names left in the folder, for a failure message ("" when none).
  std::string Left() const {
    std::string names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
      names += (names.empty() ? "" : " ") + entry.path().filename().string();
    return names;
  }

 private:
  std::optional<std::string> before_;
  std::filesystem::path path_;
};

}  // namespace verdant::testing
