#include "tests/support/fresh_temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>
#include <vector>

namespace verdant::testing {

std::filesystem::path MakeFreshTempFolder(const std::string& prefix) {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr)
    throw std::filesystem::filesystem_error("making a test's own temporary folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  return std::filesystem::path(name.data());
}

const std::filesystem::path& ProcessTempFolder(const std::string& prefix) {
  static std::map<std::string, std::filesystem::path> made;
  std::filesystem::path& folder = made[prefix];
  if (folder.empty()) folder = MakeFreshTempFolder(prefix);
  return folder;
}

}  // namespace verdant::testing
