#pragma once
// Runs console text as a Console/Exec event in the application's script
// engine, with `this` the document, as a batch run does.

#include <string>

#include "verd_types.h"

namespace verdant {

/// How long one console run may take before the engine stops it.
inline constexpr double kConsoleTimeLimit = 30;

struct ConsoleOutcome {
  bool ok = false;
  /// The value of the last statement ("" for undefined), or the error as
  /// "file:line: message".
  std::string text;
};

/// Runs `source`, named `sourceName` in messages. `doc` may be null: then
/// `this` is the global object. Host failures raise.
ConsoleOutcome RunConsoleScript(const std::string& source, const std::string& sourceName,
                                PDDoc doc);

}  // namespace verdant
