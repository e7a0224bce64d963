/*
 * Makes one fresh folder with config and data inside, points the two XDG variables there, and
 * removes it on destruction.
 */
#include "tests/support/own_user_folders.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "tests/support/fresh_temp_folder.h"

namespace verdant::testing {

OwnUserFolders::OwnUserFolders() {
  path_ = MakeFreshTempFolder("verdant-user-");
  RemoveAtExit(path_);  // the host writes its stores here as it ends
  for (const auto& [variable, folder] :
       {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"}}) {
    std::filesystem::create_directories(path_ / folder);
    ::setenv(variable, (path_ / folder).c_str(), 1);
  }
}

OwnUserFolders::~OwnUserFolders() {
  // Comes before remove_all, so the folder still exists while this call works on it.
  StopSynchronizersIn(path_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace verdant::testing
