#include "panel_ops.h"

#include "host_errors.h"

namespace verdant::panels {

bool IsPanelShown(VXDoc doc, SXAtom) {
  return GuardHostOp("VerdViewUserInterface.IsPanelShown", [&] {
    if (doc == nullptr)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.IsPanelShown: no document");
    return false;  // no window shows a plug-in's panel
  });
}

}  // namespace verdant::panels
