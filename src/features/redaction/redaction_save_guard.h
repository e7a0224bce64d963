#pragma once
// Saving a document that still holds redaction marks asks first: marks only
// cover the text under them until they are applied, so a saved copy would
// still hold what the user meant to remove. The check runs before the
// viewer's own save operations, which it replaces by number.

#include <span>

#include "core/host/host_imports.h"
#include "verd_types.h"

namespace vidadi {

/// The viewer operations the guard replaces, for the import step.
std::span<const SelectorReplacement> RedactionSaveGuards();

/// Whether saving may go on: true without marks, else the user's answer to
/// the question (Save anyway, or Cancel).
bool ConfirmSaveWithMarks(VXDoc doc);

}  // namespace vidadi
