#pragma once
// One comment edit in a window's undo list: what to find, and the state to
// restore either way. Owned by the host's list once added.

#include <memory>

#include "core/agg/agg.h"
#include "model/pd_annot_factory_observer.h"
#include "model/pd_annot_ref.h"
#include "verd_undo_record.h"

namespace vidadi {

struct VXUndoEntry {
  AnnotChangeKind kind;
  /// Where the comment is after the edit (and again after each redo).
  CPDAnnotRef ref;
  std::unique_ptr<CAgg> after;
  std::unique_ptr<CAgg> before;
};

/// The handler the host calls back for every entry ("AnnotationsUndo").
const VerdUndoHandler& AnnotationsUndoHandler();

}  // namespace vidadi
