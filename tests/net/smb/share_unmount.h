#pragma once
// Unmounting a test's share while a window is open, as a file manager does.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/net/smb/smb_peers.h"
#include "tests/support/viewer_driver.h"

namespace vidadi::testing {

/// Unmounts the share with gio and waits (the window's events running) until
/// its local folder is gone; false when gio fails or the folder stays.
inline bool Unmount(const SambaPeer& samba, const DesktopSession& desktop) {
  const std::string command = "gio mount -u '" + samba.Url("/") + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  return verdant::testing::PumpUntil(
      [&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(desktop.FuseFolder(), error))
          if (entry.path().filename().string().find("share=reviews") != std::string::npos)
            return false;
        return true;
      },
      10);
}

}  // namespace vidadi::testing
