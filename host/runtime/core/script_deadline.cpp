#include "host/runtime/core/script_deadline.h"

namespace verdant {

namespace {

std::optional<ScriptClock::time_point> gDeadline;
double gSeconds = 0;

}  // namespace

StScriptDeadline::StScriptDeadline(double seconds) : saved_(gDeadline), savedSeconds_(gSeconds) {
  if (seconds <= 0) return;
  const auto end = ScriptClock::now() + std::chrono::duration_cast<ScriptClock::duration>(
                                            std::chrono::duration<double>(seconds));
  if (!gDeadline || end < *gDeadline) {
    gDeadline = end;
    gSeconds = seconds;
  }
}

StScriptDeadline::~StScriptDeadline() {
  gDeadline = saved_;
  gSeconds = savedSeconds_;
}

std::optional<ScriptClock::time_point> ScriptDeadline() { return gDeadline; }

double ScriptDeadlineSeconds() { return gSeconds; }

bool ScriptDeadlinePassed() { return gDeadline && ScriptClock::now() >= *gDeadline; }

}  // namespace verdant
