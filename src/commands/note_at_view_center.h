#pragma once
// A new sticky note in the middle of what a page view shows.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Makes an open Text note at the centre of the page view's visible area,
/// on the page there, with the note tool's defaults and the new-comment
/// author and subject, as one undo step.
/// Null when the factory makes none; host errors pass on.
CPDAnnot* CreateNoteAtViewCenter(VXPageView pageView);

}  // namespace vidadi
