#pragma once
// Where a test leaves the files and pictures it made for a person to look
// at (saved documents, their renderings by the independent judges): under
// the build folder, in test-looks/<name>, replaced by the next run. They
// stay out of the temporary folder, which the suite leaves as it found it,
// and one copy is kept however many runs go side by side.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace verdant::testing {

/// Makes (when needed) and answers "<build>/test-looks/<name>": the build
/// folder is VERDANT_HOME when set (the test runner sets it), else the
/// folder the test was built in. Raises std::filesystem::filesystem_error
/// when it cannot be made. Any thread.
inline std::filesystem::path LookFolder(const std::string& name) {
  const char* home = std::getenv("VERDANT_HOME");
  const std::filesystem::path build = home != nullptr && *home != '\0'
                                          ? std::filesystem::path(home)
                                          : std::filesystem::path(VIDADI_BUILD_DIR);
  const std::filesystem::path folder = build / "test-looks" / name;
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace verdant::testing
