#pragma once
// Removes what a document holds beside its pages that a reader does not
// see: metadata and private application data, the document information
// dictionary, attached files (embedded files, file attachment annotations,
// associated files) and scripts (document-level, opening, page, field and
// annotation actions, and XFA forms).

#include "verd_types.h"

namespace verdant::redaction {

/// Raises a host error for a closed document; the document is marked
/// changed when anything went.
void RemoveHiddenInformation(PDDoc doc);

}  // namespace verdant::redaction
