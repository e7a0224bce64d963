#pragma once
// Threads of comments: a comment, the replies that answer it, theirs, and
// so on. Review-state replies and members of a group are not part of a
// thread. Replies that answer each other in a ring are met once.

#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace vidadi {

/// Whether the annotation answers another comment of its thread.
bool IsThreadReply(PDAnnot annot);

/// The comment at the top of the annotation's thread (itself when it
/// answers nothing).
PDAnnot ThreadRootOf(PDAnnot annot);

/// The thread of the annotation's root: the root first, then the replies
/// depth first in the document's order.
std::vector<PDAnnot> ThreadOf(PDAnnot annot);

struct ThreadPosition {
  std::int32_t index = 0;  // of the annotation in ThreadOf, 0 for the root
  std::int32_t count = 1;  // the comments of the thread, the root among them
};
ThreadPosition ThreadPositionOf(PDAnnot annot);

}  // namespace vidadi
