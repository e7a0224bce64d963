/*
 * Finds a document's undo list through the front window, then pushes plug-in steps, brackets
 * transactions or asks about replay on it. UndoListOf is the shared gate: no window, a null
 * document and a closed one all raise the same kErrBadParameter. DocOfPDDoc does not use it and
 * answers null instead.
 */
#include "host/records/undo_ops.h"

#include <memory>
#include <string>

#include "host/records/record_undo_step.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::view_ops {

namespace {

UndoStack& UndoListOf(VXDoc doc, const char* what) {
  ViewerFront* front = CurrentViewerFront();
  UndoStack* undo = front != nullptr && doc != nullptr ? front->UndoOf(doc) : nullptr;
  if (undo == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": the viewer document is null or closed");
  return *undo;
}

}  // namespace

VXDoc DocOfPDDoc(PDDoc doc) {
  ViewerFront* front = CurrentViewerFront();
  return front != nullptr && doc != nullptr ? front->DocOfPDDoc(doc) : nullptr;
}

void AddUndo(VXDoc doc, const VerdUndoHandler* handler, void* entry) {
  // Checked before the step exists, so a handler refused here leaves the entry with the caller.
  if (handler == nullptr || handler->size < sizeof(VerdUndoHandler))
    RaiseError(kErrBadParameter, "adding an undo step: the undo handler is null or too small");
  // From here the step owns the entry, also when the document is wrong.
  auto step = std::make_unique<RecordUndoStep>(doc, *handler, entry);
  // If UndoListOf raises, `step` is destroyed on the way out, and its destructor passes the entry
  // to the handler's Free.
  UndoListOf(doc, "adding an undo step").Push(std::move(step));
}

void BeginUndoTransaction(VXDoc doc) {
  UndoListOf(doc, "beginning an undo step").BeginTransaction({});
}

void EndUndoTransaction(VXDoc doc) { UndoListOf(doc, "ending an undo step").EndTransaction(); }

bool IsUndoSuspended(VXDoc doc) { return UndoListOf(doc, "asking about undo").replaying(); }

}  // namespace verdant::view_ops
