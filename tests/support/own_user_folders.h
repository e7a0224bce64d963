#pragma once
// A test process's own user folders: test programs run side by side, and the
// shared ~/.config/verdant and ~/.local/share/verdant would let one test's
// settings, stamps and stored lists reach another while it runs. Make one
// before the host starts (before the first ViewerDriver).

#include <filesystem>

namespace verdant::testing {

class OwnUserFolders {
 public:
  /// Points XDG_CONFIG_HOME and XDG_DATA_HOME at new empty folders of this
  /// process, under a folder whose name no earlier program used.
  OwnUserFolders();
  /// Removes the folders; the variables keep naming them, since the host
  /// may still write there as it ends (what it writes goes as the process
  /// ends).
  ~OwnUserFolders();
  OwnUserFolders(const OwnUserFolders&) = delete;
  OwnUserFolders& operator=(const OwnUserFolders&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace verdant::testing
