#pragma once
// A review copy's own script, run again once its window shows it. The host
// runs a document's scripts as it opens, before any window shows it; the
// scripts a review puts into its copies record the review, and recording
// needs the window. So the copy's script runs once more, as the document's
// own, when the window is there.
//
// Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// The script under `name` at the root of the document's "JavaScript" name
/// tree (where a review puts its own), or "" when there is none.
std::string ReviewScriptOf(PDDoc doc, const char* name);

/// Runs `script` as the document's own, in an event of its opening, under
/// `name`. A failing script records nothing; its error stays with the
/// engine's reporters, as any document script's.
void RunReviewScript(PDDoc doc, const std::string& script, const char* name);

/// What waits for a document's window: `wanted` is asked again when the
/// window shows it (false: nothing is done), then `run` runs. Both are
/// plain functions; a failure of `run` leaves the document as it is.
struct ShownWait {
  bool (*wanted)(PDDoc doc) = nullptr;
  void (*run)(PDDoc doc) = nullptr;
};

/// Runs `wait.run` once a window shows the document; a document no window
/// shows within 200 idle turns is given up. Waiting twice with the same
/// `run` for one document waits once.
void WhenDocShown(PDDoc doc, ShownWait wait);

}  // namespace vidadi
