#include "features/redaction/redaction_save_guard.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "features/redaction/redaction_apply.h"
#include "features/redaction/vx_redact.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kSaveSelector = 210;
constexpr std::uint32_t kSaveAsSelector = 243;

using SaveOp = bool (*)(VXDoc doc);

/// Asks, then calls what the guard replaced; any host error answers false
/// (the viewer shows its own failures).
template <std::uint32_t Selector>
bool RedactionSaveGuard(VXDoc doc) {
  if (!IsPresent(gHost.newerVerdView)) return false;
  if (CVXRedact::Instance() != nullptr && !ConfirmSaveWithMarks(doc)) return false;
  // The window shows the save's own failures; an error raised past it is the user's to hear, and
  // the save answers false.
  return Guarded(false, TellUserOnError("save the document", ""), [&] {
    const VerdTableHeader* table = TableHeaderOf(gHost.newerVerdView.table);
    const VerdProc self = reinterpret_cast<VerdProc>(&RedactionSaveGuard<Selector>);
    const auto previous =
        reinterpret_cast<SaveOp>(gHost.support->CallReplaced(table, Selector, self));
    return previous != nullptr && previous(doc);
  });
}

}  // namespace

std::span<const SelectorReplacement> RedactionSaveGuards() {
  static const std::array<SelectorReplacement, 2> guards{{
      {kSaveAsSelector, reinterpret_cast<VerdProc>(&RedactionSaveGuard<kSaveAsSelector>)},
      {kSaveSelector, reinterpret_cast<VerdProc>(&RedactionSaveGuard<kSaveSelector>)},
  }};
  return guards;
}

bool ConfirmSaveWithMarks(VXDoc doc) {
  // Marks that cannot be looked at must not block a save: it goes on unasked.
  return Guarded(true, WarnOnError("look for redaction marks before saving", ""), [&] {
    CVXRedact* redact = CVXRedact::Instance();
    if (doc == nullptr || redact == nullptr) return true;
    const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
    if (!redact->DocHasMarks(pdDoc, true) && !(IsPackage(pdDoc) && PackageMembersHaveMarks(pdDoc)))
      return true;
    AlertBuilder alert;
    alert.SetIconType(kVerdAlertQuestion);
    alert.SetMessageId(IDS_REDACT_SAVE_CONFIRM);
    alert.AddButtonWithTextId(1, IDS_YES);
    alert.AddButtonWithTextId(2, IDS_NO);
    return alert.Show(doc) == 1;
  });
}

}  // namespace vidadi
