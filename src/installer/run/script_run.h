#pragma once
// Running the package's scripts as the user: posix_spawn with an argument vector, never a shell.

#include <sys/types.h>
#include <QString>
#include <QStringList>

namespace patchwell {

/// Starts `program` with `arguments` (arguments[0] is its argv[0]); standard input is /dev/null,
/// standard output goes to standard error. Answers the child's pid, or -1 (logged) when it could
/// not start. Any thread.
pid_t StartScript(const QString& program, const QStringList& arguments);

/// Waits for the child `pid` alone and answers its raw wait status, or -1 for a pid of -1.
int WaitForChild(pid_t pid);

/// Starts and waits: the raw wait status, or -1 when the program could not start.
int RunScript(const QString& program, const QStringList& arguments);

/// The exit code in a raw wait status, or -1 when the child did not exit normally.
int ExitCode(int waitStatus);

}  // namespace patchwell
