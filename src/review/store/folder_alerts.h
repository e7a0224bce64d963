#pragma once
// The messages a folder store gives when a review folder cannot be read or
// written: the store's text, then which folder or file and why.

#include <cstdint>
#include <string>
#include <vector>

#include "review/store/review_folder.h"
#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// Shows the alert over the document's window (a batch run writes it to
/// standard error). `code` is a host file code, a host error or 0.
void ShowFolderAlert(PDDoc doc, StringId message, const std::string& where, std::int32_t code);
/// The same with the problem's reason: its words, else its code's.
void ShowFolderAlert(PDDoc doc, StringId message, const std::string& where,
                     const FolderProblem& problem);
/// One alert for several files, a line for each: where, and why.
void ShowFolderAlert(PDDoc doc, StringId message, const std::vector<RefusedEntry>& files);

}  // namespace vidadi
