#include "features/redaction/redaction_buttons.h"

#include "core/host/host_tables.h"
#include "features/redaction/redaction_apply.h"
#include "features/redaction/redaction_text_marks.h"
#include "handlers/tools/tool_selection.h"

namespace vidadi {

namespace {

bool FrontDocTakesComments() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return false;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  return gHost.pdModel->CheckDocPermission(pdDoc, kPDPermAnnots, kPDPermCreate, 0) ==
         kPDPermGranted;
}

}  // namespace

bool CVXRedactToolButton::IsEnabled() { return FrontDocTakesComments(); }

void CVXRedactApplyToolButton::Execute() { ApplyRedactionsCommand(); }

bool CVXRedactApplyToolButton::IsEnabled() { return ApplyRedactionsEnabled(); }

void CVXRedactPropsToolButton::Execute() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr || tool_ == nullptr) return;
  // The window edits the defaults of what the document has selected: the
  // tool, for as long as it takes to show them.
  const StToolSelection selected(doc, *tool_);
  gHost.verdView->ShowSelectionProperties(doc);
}

bool CVXRedactPropsToolButton::IsEnabled() { return gHost.verdView->GetActiveDoc() != nullptr; }

void CVXRedactSearchToolButton::Execute() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr || tool_ == nullptr) return;
  // The viewer asks and searches, then hands the hits back to be marked
  // (MarkSearchResultsForRedaction), as any other plug-in would.
  gHost.verdView->ShowSearchRedact(doc);
}

bool CVXRedactSearchToolButton::IsEnabled() { return FrontDocTakesComments(); }

}  // namespace vidadi
