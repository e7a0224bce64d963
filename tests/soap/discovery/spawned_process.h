#pragma once
// A program that a test starts as a peer, its output in a log file, and
// stops (SIGTERM, then waited for) when the object goes.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vidadi::testing {

class SpawnedProcess {
 public:
  /// Starts `argv` (argv[0] is looked up on the PATH) with `extraEnv` added
  /// to the environment; stdout and stderr go to `log`. running() says
  /// whether it started.
  SpawnedProcess(const std::vector<std::string>& argv, const std::filesystem::path& log,
                 const std::map<std::string, std::string>& extraEnv = {});
  ~SpawnedProcess();
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  bool running();
  pid_t pid() const { return pid_; }
  /// Waits up to `timeoutMs` for `text` in the log; false when it did not
  /// come or the program ended first.
  bool WaitForLog(const std::string& text, int timeoutMs);
  std::string Log() const;
  /// Stops it now (a second call does nothing).
  void Stop();

 private:
  pid_t pid_ = 0;
  std::filesystem::path log_;
};

/// A new folder under the system's temporary folder, named for `tag`.
std::filesystem::path NewScratchFolder(const std::string& tag);

}  // namespace vidadi::testing
