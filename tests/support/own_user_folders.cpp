#include "tests/support/own_user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace verdant::testing {

OwnUserFolders::OwnUserFolders() {
  static int made = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("verdant-user-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  for (const auto& [variable, folder] :
       {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"}}) {
    std::filesystem::create_directories(path_ / folder);
    ::setenv(variable, (path_ / folder).c_str(), 1);
  }
}

OwnUserFolders::~OwnUserFolders() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace verdant::testing
