#pragma once
// The undo entry of a review's responded date: comments that come into a
// reviewed document mark the date its review was answered, and undoing the
// import puts the date back as it was (redo: as the import left it).
//
// Owner: the window's undo list (VerdView.AddUndo), which frees the entry
// through its handler. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

/// "WorkflowUndo": the review record named by its ID string, and the
/// responded date before and after the change (absent: no date).
struct WorkflowUndoRecord {
  VXDoc doc = nullptr;
  std::string idString;
  std::optional<DateTimeRec> before;
  std::optional<DateTimeRec> after;
};

/// Hands the entry to the document's undo list.
void AddWorkflowUndo(VXDoc doc, std::unique_ptr<WorkflowUndoRecord> record);

}  // namespace vidadi
