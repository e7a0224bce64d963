#pragma once
// The script event a command runs in. A command the user runs from a menu,
// a button or a dialog is a batch sequence of one step: the scripts it calls
// run in a "Batch" "Exec" event for its document, as those of a batch run
// do. A command that a script runs stays in that script's event, so a
// document's own script gains nothing by running one.

#include <JavaScriptCore/JavaScript.h>

#include <optional>
#include <string>

#include "host/script/script_events.h"
#include "verd_types.h"

namespace verdant {

class ScriptEngine;

class StCommandScriptEvent {
 public:
  explicit StCommandScriptEvent(PDDoc doc);
  ~StCommandScriptEvent() = default;
  StCommandScriptEvent(const StCommandScriptEvent&) = delete;
  StCommandScriptEvent& operator=(const StCommandScriptEvent&) = delete;

  /// What the last script the command called threw, as ": file:line:
  /// message", or "" when none threw; the exception is taken.
  std::string TakeScriptFailure();

 private:
  ScriptEngine& engine_;
  std::optional<StScriptEvent> pushed_;
};

}  // namespace verdant
