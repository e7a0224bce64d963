/*
 * Gives the process a preferences folder named from its pid and a counter, and deletes it with the
 * object.
 */
#include "own_config_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace verdant::testing {

OwnConfigFolder::OwnConfigFolder() {
  // Numbers the objects of this process: pid 4711's second one gets verdant-config-4711-2.
  static int made = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("verdant-config-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  std::filesystem::create_directories(path_);
  ::setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

OwnConfigFolder::~OwnConfigFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace verdant::testing
