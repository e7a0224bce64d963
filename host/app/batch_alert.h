#pragma once
// Alerts of a batch run, which has no one to ask: each is one line on
// standard error, declined unless the run was given --yes.

#include <string>

namespace verdant {

/// Shows the question on standard error and answers whether it is
/// accepted, which is `acceptAlerts`; the line says which it was.
bool ConfirmInBatch(const std::string& question, bool acceptAlerts);

/// Makes the plug-in's alerts batch alerts: a note is printed, a question
/// answered with its first button under --yes and its second otherwise.
/// Rich alerts the same, their message (else their title) on one line.
/// Check boxes stay unticked, so nothing is remembered.
void InstallBatchAlerts(bool acceptAlerts);

}  // namespace verdant
