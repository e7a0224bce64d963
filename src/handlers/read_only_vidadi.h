#pragma once
// Marking every comment of a document read-only, as a review does when it
// ends or when a script asks.

#include "verd_types.h"

namespace vidadi {

/// Sets "readOnly" on every comment of the document, after the document's
/// comments are all read. With `notify` the changes are told (and undoable)
/// as one batch; without, they are made silently.
void SetAllVidadiReadOnly(PDDoc doc, bool notify);

}  // namespace vidadi
