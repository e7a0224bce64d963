/*
 * Starts a program directly, without a shell, waits for it to end and hands back its exit status,
 * both output streams and its peak memory. The child writes into two temporary files named after
 * this process's id, so runs within one process must follow one another. It takes the environment
 * this process has at the moment of the spawn, so a variable set before the call reaches it.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace verdant::e2e {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string stem = "verdant-e2e-" + std::to_string(getpid());
  const std::filesystem::path outFile = folder / (stem + ".out");
  const std::filesystem::path errFile = folder / (stem + ".err");

  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into argv's own strings, so argv must stay unchanged until the spawn. The
  // null at the end marks where the list stops.
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child; Linux gives ru_maxrss in KiB.
  wait4(pid, &status, 0, &usage);

  ProgramRun run;
  // A program ended by a signal has no exit status and gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  run.peakKiB = usage.ru_maxrss;
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return run;
}

std::filesystem::path VerdantProgram() {
  // An empty VERDANT_HOME counts as unset.
  const char* home = std::getenv("VERDANT_HOME");
  return std::filesystem::path(home != nullptr && *home ? home : VIDADI_BUILD_DIR) / "bin" /
         "verdant";
}

}  // namespace verdant::e2e
