/*
 * Runs the synchronizer as a child process and talks to it as a client would, over one local
 * socket for commands and another for notifications. Starting the process also sets XDG_DATA_HOME
 * in the caller, so a client is made after the process it is to reach. The client retries until
 * both sockets accept, then registers for changes. From there each command waits for its answer,
 * while changes are read separately from the notification socket.
 */
#include "tests/synchronizer/synchronizer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "net/runtime/pr_exception.h"
#include "sync/wire/channel_message.h"
#include "sync/wire/sync_folder.h"

extern char** environ;

namespace vidadi::testing {

SynchronizerProcess::SynchronizerProcess(const std::filesystem::path& home, int idleSeconds,
                                         const std::filesystem::path& log) {
  // This changes the caller's own environment and must precede the copying below, or the child
  // would not get the new folder.
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  // Pointers are taken only once env is complete, since a growing vector moves its strings and
  // would leave them dangling.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string program = std::string(VIDADI_BUILD_DIR) + "/bin/KorvoResourceSynchronizer";
  char arg0[] = "KorvoResourceSynchronizer";
  char arg1[] = "-c";
  char arg2[] = "--idle-seconds";
  std::string idle = std::to_string(idleSeconds);
  char* argv[] = {arg0, arg1, arg2, idle.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Appending lets a later process add to the same log. Without a log path the child shares the
  // caller's standard error.
  if (!log.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  // A pidfd becomes readable when the process ends, which lets WaitForExit use poll with a time
  // limit.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

// Asks with SIGTERM first and kills only after ten seconds. The pidfd is closed last because both
// waits poll it.
SynchronizerProcess::~SynchronizerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (WaitForExit(10000) < 0) Kill();
  }
  if (pidfd_ >= 0) close(pidfd_);
}

// Returns the exit code, or 128 plus the signal number, so a death by SIGKILL gives 137. -1 means
// still running, and a timeout of 0 just asks. Once the process has been reaped, further calls
// return 0 whatever its status was.
int SynchronizerProcess::WaitForExit(int timeoutMs) {
  if (pid_ <= 0) return 0;
  pollfd wait{pidfd_, POLLIN, 0};
  if (poll(&wait, 1, timeoutMs) <= 0) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  // After reaping, the system may give the number to another process, so it must not be signalled
  // again.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void SynchronizerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  WaitForExit(10000);
}

int ConnectLocal(const std::string& path) {
  socklen_t length = 0;
  const sockaddr_un address = LocalSocketAddress(path, length);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
  close(fd);
  return -1;
}

SyncClient::SyncClient(int timeoutMs) {
  // The program makes its sockets as it starts; waiting for them means
  // trying to connect until both accept (each try is a real connect).
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // A socket that has connected is kept while the other is retried.
    if (commands_ < 0) commands_ = ConnectLocal(CommandSocketPath());
    if (notifications_ < 0) notifications_ = ConnectLocal(NotificationSocketPath());
    if (commands_ >= 0 && notifications_ >= 0) break;
    if (std::chrono::steady_clock::now() > until) {
      if (commands_ >= 0) close(commands_);
      if (notifications_ >= 0) close(notifications_);
      throw std::runtime_error("no synchronizer");
    }
    // With no descriptors to watch, poll is simply a pause of 10 ms.
    pollfd none{-1, 0, 0};
    poll(&none, 0, 10);
  }
  SendMessage(notifications_, CMessage(kMessageRegistration, kRegisterNotification));
  Command("RegisterForChangeResourceNotification");
}

SyncClient::~SyncClient() {
  if (commands_ >= 0) close(commands_);
  if (notifications_ >= 0) close(notifications_);
}

CommandText SyncClient::Command(const std::string& name, const CommandParams& params) {
  SendMessage(commands_, CMessage(kMessageCommand, BuildCommand(name, params)));
  CMessage answer;
  // Generous: a loaded machine or the sanitizers slow the program down.
  ReceiveMessage(commands_, -1, answer, 45000);
  return ParseCommand(answer.Text());
}

CommandText SyncClient::Notification(int timeoutMs) {
  CMessage message;
  ReceiveMessage(notifications_, -1, message, timeoutMs);
  return ParseCommand(message.Text());
}

// The time limit covers the whole wait: each pass gives Notification just what is left, so
// unrelated notes don't prolong it. Notes about other resources are read and dropped, so a later
// call cannot find them.
CommandText SyncClient::ChangeOf(std::int32_t rid, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("no change of " + std::to_string(rid));
    CommandText note = Notification(static_cast<int>(left.count()));
    if (note.name != "AuthenticationRequired" && note.Raw("id") == std::to_string(rid)) return note;
  }
}

}  // namespace vidadi::testing
