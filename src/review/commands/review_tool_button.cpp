#include "review/commands/review_tool_button.h"

#include "core/host/host_error.h"
#include "core/host/user_report.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

SXAtom CVXReviewToolButton::GetGroupType() { return pdf_names::gNone.Get(); }

bool CVXReviewToolButton::IsEnabled() {
  // An enable procedure answers: the button is greyed.
  return Guarded(false, [this] { return Enabled(); });
}

bool CVXReviewToolButton::IsVisible() {
  // A visibility procedure answers: the button is hidden.
  return Guarded(false, [this] { return Shown(); });
}

void CVXReviewToolButton::Execute() {
  Guarded(0, ReportToUser, [this] {
    Run();
    return 0;
  });
}

}  // namespace vidadi
