#pragma once
// The viewer-document and undo operations of the viewer's tables.

#include "verd_undo_record.h"

namespace verdant::view_ops {

VXDoc DocOfPDDoc(PDDoc doc);
void AddUndo(VXDoc doc, const VerdUndoHandler* handler, void* entry);
void BeginUndoTransaction(VXDoc doc);
void EndUndoTransaction(VXDoc doc);
bool IsUndoSuspended(VXDoc doc);

}  // namespace verdant::view_ops
