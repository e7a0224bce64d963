#pragma once
// Running the update with administrator rights ("AuthExec"). The rights are asked for once, by
// starting a helper (this program with --privileged-runner) through polkit's pkexec, or directly
// when the installer already runs as root. The helper then runs each command it is sent over its
// pipes, waits for that child alone, and answers its raw wait status.

#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <atomic>

namespace patchwell {

class PrivilegedRunner {
 public:
  enum class Grant { kGranted = 0, kCancelled = 1, kError = 2 };

  /// `selfPath` is this program's absolute path. Made on the main thread.
  explicit PrivilegedRunner(QString selfPath);
  /// Ends the helper (its input is closed) and waits for it.
  ~PrivilegedRunner();
  PrivilegedRunner(const PrivilegedRunner&) = delete;
  PrivilegedRunner& operator=(const PrivilegedRunner&) = delete;

  /// Gets the rights: kCancelled when the user dismissed polkit's dialog, kError when they were
  /// refused or could not be asked for. Main thread, once.
  Grant PreAuthorize();

  /// Runs `command` with `arguments` as root and waits for it. False, with waitStatus() -1, when
  /// there are no rights or the helper is gone. The status is reset for every run. One thread at
  /// a time (the update's worker thread).
  bool Execute(const QString& command, const QStringList& arguments);
  int waitStatus() const { return waitStatus_.load(); }

 private:
  QString selfPath_;
  pid_t helper_ = -1;
  int toHelper_ = -1;
  int fromHelper_ = -1;
  bool authorized_ = false;
  std::atomic<int> waitStatus_{-1};
};

/// The helper's side: reads commands on standard input until it closes, runs each and writes its
/// status on standard output. The commands find this program in PATCHWELL_PROGRAM. Answers the
/// helper's exit status.
int RunPrivilegedHelper();

}  // namespace patchwell
