/*
 * Opens the Find bar that is registered for a document; a null document, or one that has no bar,
 * raises kErrBadParameter.
 */
#include "host/viewer/find/find_ops.h"

#include "host/runtime/core/host_errors.h"
#include "host/viewer/find/find_bar.h"

namespace verdant::find_ops {

void SearchDoc(VXDoc doc) {
  GuardHostOp("VerdViewUserInterface.SearchDoc", [&] {
    FindBar* bar = doc != nullptr ? FindBarOf(doc) : nullptr;
    if (bar == nullptr)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.SearchDoc: no window shows the document");
    bar->Open();
  });
}

}  // namespace verdant::find_ops
