#pragma once
// The handles each selected annotation shows, one set per annotation, kept
// from its selection until it is deselected, deleted or its document
// closes. A set is never patched: a change of the annotation builds it anew
// while it stays selected.

#include <memory>
#include <vector>

#include "handlers/viewer/handles/annot_handle.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

struct HandleSet {
  std::vector<AnnotHandle> handles;
  std::unique_ptr<HandlePage> page;
};

/// The annotation's set, or null.
const HandleSet* FindHandleSet(const CPDAnnot& annot);
/// (Re)builds the annotation's set through its handler's BuildHandles. A
/// failure stores nothing, holds no page and propagates.
void BuildAnnotHandleSet(CVXAnnotAnnotHandler& handler, CPDAnnot& annot);
/// Takes the annotation's handles off the page views; nothing without a set.
void DropHandleSet(const CPDAnnot& annot);
/// The same for every annotation of the document's selection.
void DropSelectedHandleSets(VXDoc doc);
void RebuildSelectedHandleSets(VXDoc doc);

}  // namespace vidadi
