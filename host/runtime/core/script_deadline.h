#pragma once
// When the scripts running now must have ended. A script's time limit is
// kept by the script engine while the script itself runs; while it waits in
// a call of the host's (a request to a server), the waiting code asks here,
// so that a limit holds whatever the script waits on. Main thread only.

#include <chrono>
#include <optional>

namespace verdant {

using ScriptClock = std::chrono::steady_clock;

/// For its lifetime, a script runs that must end `seconds` from now (none
/// for 0); an enclosing script's earlier end stays in force.
class StScriptDeadline {
 public:
  explicit StScriptDeadline(double seconds);
  ~StScriptDeadline();
  StScriptDeadline(const StScriptDeadline&) = delete;
  StScriptDeadline& operator=(const StScriptDeadline&) = delete;

 private:
  std::optional<ScriptClock::time_point> saved_;
  double savedSeconds_;
};

/// The earliest end of the scripts running now; none when no script runs
/// under a limit.
std::optional<ScriptClock::time_point> ScriptDeadline();
/// The limit, in seconds, of the script whose end ScriptDeadline answers.
double ScriptDeadlineSeconds();
/// True once the end has passed.
bool ScriptDeadlinePassed();

}  // namespace verdant
