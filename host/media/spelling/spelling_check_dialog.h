#pragma once
// Edit ▸ Check Spelling of Comments: every comment's text, page by page,
// through the plug-in's client; for each misspelt word a dialog offers
// suggestions, a correction of one's own, ignoring it or stopping.

class QWidget;

#include <cstdint>

#include "verd_types.h"

namespace verdant::spelling {

/// Whether a client offers every comment (the command is offered then).
bool CanCheckComments();
/// Runs the check over the document's pages and tells how many words were
/// corrected. A failure is shown over the window.
void CheckCommentSpelling(QWidget* window, VXDoc doc, std::int32_t pageCount);

}  // namespace verdant::spelling
