#include "installer/run/script_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "installer/core/install_log.h"

extern char** environ;

namespace patchwell {

pid_t StartScript(const QString& program, const QStringList& arguments) {
  std::vector<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& one : bytes) argv.push_back(one.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  pid_t pid = -1;
  const QByteArray path = program.toUtf8();
  const int error = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log(program + ": cannot be started: " + QString::fromUtf8(std::strerror(error)));
    return -1;
  }
  return pid;
}

int WaitForChild(pid_t pid) {
  if (pid < 0) return -1;
  int status = -1;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int RunScript(const QString& program, const QStringList& arguments) {
  return WaitForChild(StartScript(program, arguments));
}

int ExitCode(int waitStatus) {
  if (waitStatus < 0 || !WIFEXITED(waitStatus)) return -1;
  return WEXITSTATUS(waitStatus);
}

}  // namespace patchwell
