#pragma once
// Whether the user may make comments in a viewer document now: what the
// comment tools, their buttons and their toolbars ask.

#include "verd_types.h"

namespace vidadi {

/// The document's security lets comments be created.
bool MayCreateComments(VXDoc doc);
/// A review that lets its participants comment shows the tools anyway.
bool AreCommentToolsShown(VXDoc doc);
/// Either of the two: the tools can be used.
bool CanUseCommentTools(VXDoc doc);

}  // namespace vidadi
