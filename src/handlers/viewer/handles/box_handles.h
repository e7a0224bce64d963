#pragma once
// The default handles of boxed annotations (squares, circles, free text,
// ink, stamps): corners, edge midpoints and a rotation handle above the
// top edge, turned with the annotation, and the outline through them.

#include <vector>

#include "handlers/viewer/handles/annot_handle.h"

namespace vidadi {

class CPDAnnot;

struct BoxHandleKinds {
  bool corners = true;
  bool edges = true;
  bool rotation = false;
};

/// Adds the handles to `handles` and registers them and the outline with
/// the page's group. Host errors propagate.
void BuildBoxHandles(CPDAnnot& annot, BoxHandleKinds kinds, HandlePage& page,
                     std::vector<AnnotHandle>& handles);

/// The host cursor over a handle of a part (the rotation handle's is the
/// plug-in's own); null for parts that choose their own.
VerdCursor CursorForHitPart(std::int32_t part);

}  // namespace vidadi
