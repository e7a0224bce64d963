#include "tests/support/peer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace verdant::testing {

pid_t StartPeerProcess(const std::string& program, const std::vector<std::string>& argv,
                       const std::string& outputPath, int outputFd, int closeFd, std::string& why) {
  // Everything the child needs is made before the fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    why = "cannot start " + program + ": " + std::strerror(errno);
    return -1;
  }
  if (pid == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);  // the test program is already gone
    if (!outputPath.empty()) {
      const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
    }
    if (outputFd >= 0) ::dup2(outputFd, STDOUT_FILENO);
    if (closeFd >= 0) ::close(closeFd);
    ::execve(program.c_str(), args.data(), environ);
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also here, so a stop right after the start reaches the group
  return pid;
}

void StopPeerProcess(pid_t pid) {
  if (pid <= 0) return;
  if (::kill(-pid, SIGTERM) != 0) ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace verdant::testing
