#pragma once
// A finished report written to a file: into a new file beside the target,
// then renamed over it, so that a failed save leaves the old file whole.

#include "verd_types.h"

namespace vidadi {

/// Saves the document to the absolute POSIX path; host errors travel on.
void SaveReportAs(PDDoc doc, const char* path);

}  // namespace vidadi
