#pragma once
// `verdant --batch`: runs a script over a document with no display.

#include "host/app/command_line.h"

namespace verdant {

/// The seconds a batch script may run, unless VERDANT_SCRIPT_TIME_LIMIT
/// says otherwise.
inline constexpr double kBatchTimeLimit = 60;

/// Loads the plug-in, opens the input, runs the script as a Batch/Exec
/// event with `this` = the document, and saves to the output when one is
/// given. Answers the exit status; a failure is one line on standard error.
int RunBatch(const BatchRequest& request);

}  // namespace verdant
