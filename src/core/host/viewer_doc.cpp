#include "core/host/viewer_doc.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

VXDoc ViewerDocOf(PDDoc doc) {
  if (doc == nullptr) return nullptr;
  // No window shows the document: the documented null answer.
  return Guarded(static_cast<VXDoc>(nullptr), [&] { return gHost.verdView->DocOfPDDoc(doc); });
}

}  // namespace vidadi
