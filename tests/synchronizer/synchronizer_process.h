#pragma once
// The synchronizer program started for a test, in a data folder of its own,
// and a client of its two channels that speaks as the plug-in does.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "sync/wire/command_text.h"

namespace vidadi::testing {

class SynchronizerProcess {
 public:
  /// Starts the program with XDG_DATA_HOME = `home` and the idle time given;
  /// its standard error goes to `log` when one is named.
  SynchronizerProcess(const std::filesystem::path& home, int idleSeconds,
                      const std::filesystem::path& log = {});
  ~SynchronizerProcess();  // SIGTERM, then waited for

  pid_t pid() const { return pid_; }
  /// Waits (on the process itself, not by polling) up to `timeoutMs` for
  /// it to end; answers its exit status, or -1 when it still runs.
  int WaitForExit(int timeoutMs);
  void Kill();

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
};

/// One connection to each socket, made as soon as the program listens.
class SyncClient {
 public:
  /// Connects (retrying while the program comes up, up to `timeoutMs`)
  /// and registers on the notification channel.
  explicit SyncClient(int timeoutMs = 10000);
  ~SyncClient();

  CommandText Command(const std::string& name, const CommandParams& params = {});
  /// Waits for the next notification; throws when none comes in time.
  CommandText Notification(int timeoutMs = 45000);
  /// Waits for a change notification of `rid` (others are passed over).
  CommandText ChangeOf(std::int32_t rid, int timeoutMs = 45000);
  int commandSocket() const { return commands_; }

 private:
  int commands_ = -1;
  int notifications_ = -1;
};

/// A connected local socket to `path`, or -1 while nobody listens.
int ConnectLocal(const std::string& path);

}  // namespace vidadi::testing
