#pragma once
// The question before a review's comments go to its server: the user's
// changes that were not sent yet leave the document for everyone to see.
// Main thread only.

#include "verd_types.h"

namespace vidadi {

/// True at once when the document has no unsent comment changes or the
/// user asked not to be asked again; otherwise the user's answer (Send, or
/// Cancel: false). A ticked "don't show again" box skips the question next
/// time, whichever button was pressed.
bool ConfirmCommentUpload(PDDoc doc);

}  // namespace vidadi
