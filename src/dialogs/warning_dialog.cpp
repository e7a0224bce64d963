/*
 * Ties one warning to one stored answer: the constructor turns the message number into a key, Run
 * looks that key up before it builds anything, and Apply writes the box back under it.
 */
#include "dialogs/warning_dialog.h"

#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "dialogs/prop_panel.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10023;
constexpr std::int32_t kMessageCode = VerdFourCC("desc");
constexpr std::int32_t kDontShowCode = VerdFourCC("dns ");

}  // namespace

CZDMWarningDlg::CZDMWarningDlg(StringId message, StringId title, std::int32_t defaultResult)
    : message_(message),
      title_(title),
      defaultResult_(defaultResult),
      key_(std::to_string(static_cast<std::uint32_t>(message))) {}

std::int32_t CZDMWarningDlg::Run() {
  // A stored yes returns before the resource context and the dialog are made, so SetupItems and
  // Apply do not run then.
  if (gHost.verdView->GetDontShowAgain(key_.c_str()) != 0) return defaultResult_;
  const StVerdResourceContext resources;
  return CreateZDMDialog(this, false, kLayout, "zdmWarningDlg");
}

void CZDMWarningDlg::SetupItems() {
  LayoutZDMItemText(ItemByCode(kMessageCode), LocalizedText(message_));
  SetText(LocalizedText(title_));
}

void CZDMWarningDlg::Apply() {
  gHost.verdView->PutDontShowAgain(key_.c_str(), ItemByCode(kDontShowCode).GetIntValue() != 0);
}

}  // namespace vidadi
