#pragma once
// Real peers of the SMB tests:
// - SambaPeer: smbd on a loopback port with a configuration of the test's
//   own, one share "reviews" for the running user with a password kept in
//   a password database of its own.
// - DesktopSession: a private D-Bus session bus and runtime folder, on
//   which gvfs's daemons (and its FUSE folder) start as on a desktop;
//   DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR point at them while it lives.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/soap/discovery/spawned_process.h"

namespace vidadi::testing {

class SambaPeer {
 public:
  static constexpr const char* kShare = "reviews";
  static constexpr const char* kPassword = "pass word";

  static std::unique_ptr<SambaPeer> Start(std::string& why);
  ~SambaPeer();

  /// "smb://127.0.0.1:PORT/reviews" + rest.
  std::string Url(const std::string& rest) const;
  int port() const { return port_; }
  const std::filesystem::path& shareFolder() const { return share_; }
  static std::string User();
  /// Stops smbd and the servers it forked for open connections, as a
  /// server that goes down does; Restart brings it back on the same port.
  void Stop();
  bool Restart(std::string& why);

 private:
  bool Spawn(std::string& why);

  std::filesystem::path folder_, share_;
  int port_ = 0;
  std::unique_ptr<SpawnedProcess> smbd_;
};

class DesktopSession {
 public:
  static std::unique_ptr<DesktopSession> Start(std::string& why);
  ~DesktopSession();

  /// gvfs's FUSE folder (where mounted shares show as folders).
  std::filesystem::path FuseFolder() const { return runtime_ / "gvfs"; }

 private:
  std::filesystem::path folder_, runtime_;
  std::unique_ptr<SpawnedProcess> bus_;
  std::optional<std::string> previousBus_, previousRuntime_;
};

}  // namespace vidadi::testing
