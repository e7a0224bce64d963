#pragma once
// A private Secret Service for keychain tests: a D-Bus session bus of our
// own and gnome-keyring unlocked with a test password, with their data in a
// temporary folder. While it lives, DBUS_SESSION_BUS_ADDRESS points at it
// (and is put back afterwards); both daemons stop when it goes.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/peer_required.h"

namespace verdant::testing {

class KeyringSession {
 public:
  /// Null, with the reason in `why`, when a daemon is missing or does not start.
  static std::unique_ptr<KeyringSession> Start(std::string& why);
  /// The keyring alone, on the session bus DBUS_SESSION_BUS_ADDRESS names
  /// now (a private one the caller started, which other daemons share).
  static std::unique_ptr<KeyringSession> StartOnCurrentBus(std::string& why);
  ~KeyringSession();
  KeyringSession(const KeyringSession&) = delete;
  KeyringSession& operator=(const KeyringSession&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  KeyringSession() = default;
  static std::unique_ptr<KeyringSession> StartOn(const std::string* busAddress, std::string& why);

  std::filesystem::path folder_;
  pid_t bus_ = 0;
  pid_t keyring_ = 0;
  std::optional<std::string> previousAddress_;
};

/// Points the session bus at an address with no bus for its lifetime: the
/// keychain code then finds no Secret Service.
class NoSessionBus {
 public:
  NoSessionBus();
  ~NoSessionBus();

 private:
  std::optional<std::string> previous_;
};

}  // namespace verdant::testing
