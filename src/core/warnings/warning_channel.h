#pragma once
// The plug-in's one warning channel. Every error that is caught and not handed
// on is said here, with what was being done, to what, and why: the warnings
// are kept (the last few hundred), written to the script console and appended
// to the plug-in's log, "vidadi.log" in the user's state folder
// ($XDG_STATE_HOME/verdant, else ~/.local/state/verdant). Where the user
// started the work that failed, TellUser also puts it to them, once.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/host/host_error.h"
#include "verd_types.h"

namespace vidadi {

struct Warning {
  std::string operation;  // in words of the task: "publish the comments"
  std::string subject;    // the document, comment, feed or server it concerned
  std::string reason;     // why it failed
};

/// "operation (subject): reason", as the console and the log write it.
std::string WarningLine(const Warning& warning);

/// Keeps the warning, writes it to the log and, on the main thread while a
/// script engine is there, to the script console. Any thread.
void Warn(Warning warning);

/// Warn, and show the warning to the user: over the front window, or on
/// standard error in a run without one. The alert is shown at the next idle
/// time, never inside the caller (which may be painting or inside a list's
/// update), and a warning of the same operation and subject as one already
/// waiting or shown in the last few seconds is only written, so a failure
/// that repeats is said once. Main thread.
void TellUser(Warning warning);

/// A host error being handled, as a warning's reason ("host error N" where
/// the host gave none). An error of the cancel kind answers "".
std::string ReasonOfHostError(std::int32_t code);

/// Whether the host error code means that the user cancelled.
bool IsCancelError(std::int32_t code);

/// How a warning names a document: its file's name ("plan.pdf"), else
/// "a document without a file". Main thread.
std::string DocumentSubject(PDDoc doc);

/// A report for Guarded that warns of the error it caught (not of a cancel):
///   Guarded(false, WarnOnError("read the feed", url), [&] { ... });
inline auto WarnOnError(std::string operation, std::string subject) {
  return [operation = std::move(operation), subject = std::move(subject)](std::int32_t code) {
    if (!IsCancelError(code)) Warn({operation, subject, ReasonOfHostError(code)});
  };
}

/// The same, telling the user too (the work was theirs). Main thread.
inline auto TellUserOnError(std::string operation, std::string subject) {
  return [operation = std::move(operation), subject = std::move(subject)](std::int32_t code) {
    if (!IsCancelError(code)) TellUser({operation, subject, ReasonOfHostError(code)});
  };
}

/// WarnOnError naming a document, whose name is looked up only when there is
/// a failure to report, so a report on a path that runs often costs nothing.
inline auto WarnOnError(std::string operation, PDDoc doc) {
  return [operation = std::move(operation), doc](std::int32_t code) {
    if (IsCancelError(code)) return;
    // The reason first: naming the document opens a frame, which forgets it.
    std::string reason = ReasonOfHostError(code);
    Warn({operation, DocumentSubject(doc), std::move(reason)});
  };
}

/// CatchHostError that warns of the error it caught (not of a cancel), for
/// work that must not raise but whose failure should be known, such as
/// clean-up; answers the code:
///   WarnOfHostError("close the stamp file", path, [&] { ... });
template <typename Body>
std::int32_t WarnOfHostError(std::string operation, std::string subject, Body&& body) {
  const std::int32_t code = CatchHostError(std::forward<Body>(body));
  if (code != 0 && !IsCancelError(code))
    Warn({std::move(operation), std::move(subject), ReasonOfHostError(code)});
  return code;
}

/// WarnOfHostError naming a document, looked up only when there is a
/// failure to report.
template <typename Body>
std::int32_t WarnOfHostError(std::string operation, PDDoc doc, Body&& body) {
  const std::int32_t code = CatchHostError(std::forward<Body>(body));
  if (code != 0 && !IsCancelError(code)) {
    std::string reason = ReasonOfHostError(code);  // naming the document forgets it
    Warn({std::move(operation), DocumentSubject(doc), std::move(reason)});
  }
  return code;
}

/// CatchHostError that tells the user of the error it caught (not of a
/// cancel), for work the user started whose failure is not handed on.
/// Main thread.
template <typename Body>
std::int32_t TellUserOfHostError(std::string operation, std::string subject, Body&& body) {
  const std::int32_t code = CatchHostError(std::forward<Body>(body));
  if (code != 0 && !IsCancelError(code))
    TellUser({std::move(operation), std::move(subject), ReasonOfHostError(code)});
  return code;
}

/// The warnings kept, oldest first.
std::vector<Warning> RecentWarnings();

/// The file the warnings are appended to.
std::string WarningLogPath();

}  // namespace vidadi
