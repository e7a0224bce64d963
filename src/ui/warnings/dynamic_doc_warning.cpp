#include "ui/warnings/dynamic_doc_warning.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

constexpr std::int32_t kSilenced = 1;
constexpr std::int16_t kOkButton = 1;

VXDoc DocOf(VXPageView pageView) {
  // A view the host cannot tell about has no document: the warning is not shown.
  return Guarded(static_cast<VXDoc>(nullptr), [&] {
    return pageView != nullptr ? gHost.verdView->DocOfPageView(pageView)
                               : gHost.verdView->GetActiveDoc();
  });
}

/// Whether the form engine builds the document's pages as it runs; a host
/// without one shows every page as filed.
bool IsDynamicForm(VXDoc doc) {
  if (!gHost.xfa) return false;
  // A document the form engine cannot answer for counts as filed: no warning.
  return Guarded(false,
                 [&] { return gHost.xfa->IsDynamicDocument(gHost.verdView->PDDocOfDoc(doc)); });
}

}  // namespace

std::int32_t ShowDontShowAgainAlert(VXDoc doc, const char* key, StringId message) {
  if (ReadDontShowAgain(key) == kSilenced) return kSilenced;
  AlertBuilder builder;
  builder.SetIconType(kVerdAlertNote);
  builder.SetMessageId(message);
  builder.AddButtonWithTextId(kOkButton, IDS_OK);
  builder.SetCheckBoxTextId(IDS_DONT_SHOW_AGAIN, false);
  const std::int32_t answer = builder.Show(doc);
  if (builder.IsCheckBoxChecked()) StoreDontShowAgain(key, kSilenced);
  return answer;
}

bool WarnIfDynamicDoc(VXPageView pageView) {
  const VXDoc doc = DocOf(pageView);
  if (doc == nullptr || !IsDynamicForm(doc)) return false;
  ShowDontShowAgainAlert(doc, kDynamicDocCommentsAlertKey, IDS_DYNAMIC_DOC_COMMENTS_MSG1);
  return true;
}

}  // namespace vidadi
