#pragma once
// The comments of one page in the order the spell checker is offered them:
// the page's comments in their order, each followed at once by its replies,
// depth first. Each comment comes once until the walk starts again.
//
// Replies are followed through the document's in-reply-to links, which a
// damaged or hostile file may make circular; a comment already met is
// never followed again, so the walk always ends.

#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

class SpellCheckWalk {
 public:
  /// Forgets the page and every comment met.
  void Reset();
  /// The next comment of the page not met yet, or null when none is left.
  CPDAnnot* Next(PDPage page, std::int32_t pageIndex);
  bool Visited(PDAnnot annot) const;

 private:
  void MarkVisited(CPDAnnot& annot);
  /// Queues the replies of a comment, first reply next.
  void QueueReplies(PDAnnot annot);

  bool listed_ = false;
  std::vector<PDAnnot> pageAnnots_;
  std::size_t index_ = 0;
  std::vector<PDAnnot> replies_;  // a stack: its back comes next
  std::vector<PDAnnot> visited_;
};

}  // namespace vidadi
