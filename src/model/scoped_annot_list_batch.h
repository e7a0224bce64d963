#pragma once
// A batch of edits to a document's annotation lists, held for a scope.

#include "verd_types.h"

namespace vidadi {

/// Begins a batch of the document's annotation lists (PDModel's
/// BeginAnnotListBatch) and ends it at the end of the scope, also when a
/// host error unwinds it, so that many removals write each page's list once.
/// A batch the host refuses to begin raises from the constructor; a null
/// document holds none. Not for use across the event loop.
class ScopedAnnotListBatch {
 public:
  explicit ScopedAnnotListBatch(PDDoc doc);
  ~ScopedAnnotListBatch();
  ScopedAnnotListBatch(const ScopedAnnotListBatch&) = delete;
  ScopedAnnotListBatch& operator=(const ScopedAnnotListBatch&) = delete;

 private:
  PDDoc doc_;
};

}  // namespace vidadi
