#pragma once
// Summaries as the user asks for them from the Comments menu and the
// comments panel: the viewer's "Summarize" command on the front document,
// through its Summarize Comments dialog.

namespace vidadi {

/// True when the front viewer document is not shown inside another
/// application and allows summaries.
bool CanSummarize();

/// Runs "Summarize" on the front document with its dialog, in its printing
/// variant when `print`. A cancelled dialog does nothing; a failed run
/// raises its host error (after the command and its parameters are freed).
void SummarizeComments(bool print);

/// SummarizeComments for a menu item or button: the failure is shown to
/// the user. The client data is null for a summary file, else printing.
void SummarizeCommentsItem(void* print);
bool CanSummarizeItem(void*);

}  // namespace vidadi
