#pragma once
// A test process's own preferences: test programs run side by side, and the
// shared ~/.config/verdant would let one test's identity, don't-show-again
// answers and dialog places reach another, and two of them write the file at
// once. Make one before the host starts (before the first ViewerDriver).

#include <filesystem>

namespace verdant::testing {

class OwnConfigFolder {
 public:
  /// Points XDG_CONFIG_HOME at a new empty folder of this process.
  OwnConfigFolder();
  /// Removes the folder; the variable keeps naming it, since the host may
  /// still write there as it ends.
  ~OwnConfigFolder();
  OwnConfigFolder(const OwnConfigFolder&) = delete;
  OwnConfigFolder& operator=(const OwnConfigFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace verdant::testing
