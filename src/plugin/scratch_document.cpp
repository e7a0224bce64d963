#include "plugin/scratch_document.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
PDDoc gScratchDocument = nullptr;
}

PDDoc GetScratchDocument(bool create) {
  if (create && gScratchDocument == nullptr) gScratchDocument = gHost.pdModel->NewScratchDoc();
  return gScratchDocument;
}

void CloseScratchDocument() {
  const PDDoc closing = gScratchDocument;
  if (closing == nullptr) return;
  gScratchDocument = nullptr;  // forgotten first: a failed close must not leave a stale handle
  gHost.pdModel->CloseDoc(closing);
}

}  // namespace vidadi
