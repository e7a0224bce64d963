#include "redaction_buttons.h"

#include "host_tables.h"
#include "redaction_apply.h"

namespace vidadi {

bool CVXRedactToolButton::IsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return false;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  return gHost.pdModel->CheckDocPermission(pdDoc, kPDPermAnnots, kPDPermCreate, 0) ==
         kPDPermGranted;
}

void CVXRedactApplyToolButton::Execute() { ApplyRedactionsCommand(); }

bool CVXRedactApplyToolButton::IsEnabled() { return ApplyRedactionsEnabled(); }

}  // namespace vidadi
