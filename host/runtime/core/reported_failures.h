#pragma once
// Failures that were shown to the user or written to standard error instead
// of being raised: a command's own error report. A batch run that saw one
// has failed, though its script ran to the end. Main thread only.

#include <cstddef>

namespace verdant {

/// Counts one report; whoever shows a failure calls it once.
void CountReportedFailure();
/// The reports since the program started.
std::size_t ReportedFailureCount();

}  // namespace verdant
