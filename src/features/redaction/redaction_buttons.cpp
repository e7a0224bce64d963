#include "redaction_buttons.h"

#include <array>

#include "host_tables.h"
#include "redaction_apply.h"
#include "redaction_text_marks.h"
#include "tool_selection.h"

namespace vidadi {

namespace {

bool FrontDocTakesComments() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return false;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  return gHost.pdModel->CheckDocPermission(pdDoc, kPDPermAnnots, kPDPermCreate, 0) ==
         kPDPermGranted;
}

/// The longest text the search asks for, with its terminator.
constexpr std::size_t kSearchTextRoom = 2048;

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
  std::array<char, kSearchTextRoom> text{};
  std::uint32_t options = 0;
  if (!gHost.verdView->AskSearchRedact(doc, text.data(), text.size(), &options)) return;
  MarkTextOccurrencesForRedaction(*tool_, doc, text.data(), options);
}

bool CVXRedactSearchToolButton::IsEnabled() { return FrontDocTakesComments(); }

}  // namespace vidadi
