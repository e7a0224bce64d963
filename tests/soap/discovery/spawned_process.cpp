/*
 * Starts a child program with its output sent to a log file, and lets a test poll that log, ask
 * whether the child still runs, and end it. The state that ties the methods together is pid_:
 * above zero it names a child not yet reaped, and zero means there is nothing to signal or wait
 * for. Both running() and Stop() reap the child and reset it.
 */
#include "tests/soap/discovery/spawned_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vidadi::testing {

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& argv,
                               const std::filesystem::path& log,
                               const std::map<std::string, std::string>& extraEnv)
    : log_(log) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Inherited entries that extraEnv also names are dropped, so the child sees one value per
    // name: with PATH in extraEnv, the parent's PATH=/bin is left out.
    if (!extraEnv.contains(text.substr(0, text.find('=')))) environment.push_back(text);
  }
  for (const auto& [name, value] : extraEnv) environment.push_back(name + "=" + value);
  std::vector<char*> args, env;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Pointers are taken only once the list is complete, since growing it could move the strings.
  for (auto& entry : environment) env.push_back(entry.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of the log as 1; before it, stderr would be joined to the parent's
  // stdout.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // A process group of its own: what the peer signals to its group stays there.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  if (::posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), env.data()) != 0) pid_ = 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

SpawnedProcess::~SpawnedProcess() { Stop(); }

bool SpawnedProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG makes this a poll. A child that has ended is reaped here, so Stop() must not signal
  // its number afterwards.
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = 0;
    return false;
  }
  return true;
}

void SpawnedProcess::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
}

std::string SpawnedProcess::Log() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SpawnedProcess::WaitForLog(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Log().find(text) != std::string::npos) return true;
    // The child may have written the text and ended between the read above and this check, so the
    // log is read once more.
    if (!running()) return Log().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::filesystem::path NewScratchFolder(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the six X's in place; on failure the caller gets an empty
  // path.
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace vidadi::testing
