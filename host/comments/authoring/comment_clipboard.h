#pragma once
// The comments cut or copied last, held for pasting into any open document
// (the one they came from may close meanwhile): the authoring handler's
// copied properties with the rectangle each had, so that a paste keeps
// their places relative to each other. Main thread only.

#include <vector>

#include "verd_authoring_record.h"

namespace verdant::authoring {

struct CopiedComment {
  VerdAnnotProps props = nullptr;  // the authoring handler's, freed through it
  FixedRect rect{};
};

/// Replaces what the clipboard holds; the old copies are freed.
void SetCopiedComments(std::vector<CopiedComment> comments);
const std::vector<CopiedComment>& CopiedComments();
/// Frees every copy (before the authoring handler goes).
void ClearCopiedComments();

}  // namespace verdant::authoring
