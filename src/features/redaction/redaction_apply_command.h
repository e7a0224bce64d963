#pragma once
// The apply run as a named command: app.runCommand("ApplyRedactions") in
// a window finds the apply button; where there is no window (a batch run)
// this command applies the marks of the run's document.

namespace vidadi {

/// Registers the command unless one of its name exists already.
void RegisterApplyRedactionsCommand();

}  // namespace vidadi
