#pragma once
// A sticky note made for a comment: on the comment's page, at a rectangle,
// set up by the note handler and threaded under the comment by the viewer.

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// Answers the new note. Callers bracket it with a factory batch. Host
/// errors pass on.
PDAnnot CreateNoteForAnnot(VXPageView pageView, PDPage page, PDAnnot annot, const FixedRect& rect);

}  // namespace vidadi
