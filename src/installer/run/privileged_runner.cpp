#include "installer/run/privileged_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "installer/core/install_log.h"
#include "installer/run/script_run.h"

extern char** environ;

namespace patchwell {

namespace {

constexpr const char* kPkexec = "/usr/bin/pkexec";
constexpr const char* kHelperOption = "--privileged-runner";
constexpr const char* kProgramVariable = "PATCHWELL_PROGRAM";
constexpr char kReady[4] = {'R', 'D', 'Y', '\n'};
constexpr int kDismissed = 126;  // pkexec: the user dismissed the authentication dialog
constexpr std::uint32_t kMaxArguments = 64;
constexpr std::uint32_t kMaxArgumentBytes = 64 * 1024;

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t done = write(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t done = read(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

PrivilegedRunner::PrivilegedRunner(QString selfPath) : selfPath_(std::move(selfPath)) {}

PrivilegedRunner::~PrivilegedRunner() {
  CloseFd(toHelper_);
  CloseFd(fromHelper_);
  WaitForChild(helper_);
}

PrivilegedRunner::Grant PrivilegedRunner::PreAuthorize() {
  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return Grant::kError;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return Grant::kError;
  }
  const QByteArray self = selfPath_.toUtf8();
  const bool root = geteuid() == 0;  // no rights to ask for
  std::vector<char*> argv;
  if (!root) argv.push_back(const_cast<char*>(kPkexec));
  argv.push_back(const_cast<char*>(self.constData()));
  argv.push_back(const_cast<char*>(kHelperOption));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  const int error = posix_spawn(&helper_, argv.front(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  toHelper_ = toChild[1];
  fromHelper_ = fromChild[0];
  if (error != 0) {
    helper_ = -1;
    Log(QString::fromUtf8(argv.front()) +
        ": cannot be started: " + QString::fromUtf8(std::strerror(error)));
    return Grant::kError;
  }
  char ready[sizeof kReady];
  if (ReadAll(fromHelper_, ready, sizeof ready) && std::memcmp(ready, kReady, sizeof ready) == 0) {
    authorized_ = true;
    return Grant::kGranted;
  }
  CloseFd(toHelper_);
  CloseFd(fromHelper_);
  const int status = WaitForChild(helper_);
  helper_ = -1;
  Log("administrator rights were not granted (pkexec exit status " +
      QString::number(ExitCode(status)) + ")");
  return ExitCode(status) == kDismissed ? Grant::kCancelled : Grant::kError;
}

bool PrivilegedRunner::Execute(const QString& command, const QStringList& arguments) {
  waitStatus_ = -1;
  if (!authorized_ || command.isEmpty()) return false;
  std::string request;
  const auto append = [&request](const QByteArray& bytes) {
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    request.append(reinterpret_cast<const char*>(&size), sizeof size);
    request.append(bytes.constData(), bytes.size());
  };
  const std::uint32_t count = static_cast<std::uint32_t>(arguments.size() + 1);
  request.append(reinterpret_cast<const char*>(&count), sizeof count);
  append(command.toUtf8());
  for (const QString& argument : arguments) append(argument.toUtf8());
  std::int32_t status = -1;
  if (!WriteAll(toHelper_, request.data(), request.size()) ||
      !ReadAll(fromHelper_, &status, sizeof status)) {
    Log(QStringLiteral("the privileged helper has gone"));
    authorized_ = false;
    return false;
  }
  waitStatus_ = status;
  return true;
}

int RunPrivilegedHelper() {
  // The package's scripts hand the work on to this program; pkexec has cleared the environment,
  // and a caller already root must not choose another program.
  const QByteArray self =
      QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
  if (self.isEmpty() || setenv(kProgramVariable, self.constData(), 1) != 0) return 1;
  if (!WriteAll(1, kReady, sizeof kReady)) return 1;
  for (;;) {
    std::uint32_t count = 0;
    if (!ReadAll(0, &count, sizeof count)) return 0;  // the installer is done
    if (count == 0 || count > kMaxArguments) return 1;
    QStringList argv;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t size = 0;
      if (!ReadAll(0, &size, sizeof size) || size > kMaxArgumentBytes) return 1;
      QByteArray bytes(static_cast<qsizetype>(size), '\0');
      if (!ReadAll(0, bytes.data(), size)) return 1;
      argv.append(QString::fromUtf8(bytes));
    }
    const std::int32_t status = RunScript(argv.front(), argv);
    if (!WriteAll(1, &status, sizeof status)) return 1;
  }
}

}  // namespace patchwell
