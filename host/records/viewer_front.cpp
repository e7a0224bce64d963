#include "host/records/viewer_front.h"

namespace verdant {

namespace {
ViewerFront* gFront = nullptr;
SaveDocumentOp* gSave = nullptr;
SaveDocumentOp* gSaveAs = nullptr;
}  // namespace

void SetServedSaveOperations(SaveDocumentOp* save, SaveDocumentOp* saveAs) {
  gSave = save;
  gSaveAs = saveAs;
}

bool CallServedSave(VXDoc doc, bool choosePath) {
  SaveDocumentOp* op = choosePath ? gSaveAs : gSave;
  return op != nullptr && *op != nullptr && (*op)(doc);
}

ViewerFront* CurrentViewerFront() { return gFront; }

void SetViewerFront(ViewerFront* front) { gFront = front; }

}  // namespace verdant
