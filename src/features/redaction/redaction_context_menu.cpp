#include "features/redaction/redaction_context_menu.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "features/redaction/redaction_apply.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kApplyName = "Vidadi:Apply Redaction";

void RunApply(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        ApplyRedactionsCommand();
        return 0;
      });
}

bool CanApply(void*) {
  // An enable procedure is asked at every update of the menu: a state that cannot be read leaves
  // the item off, not a failure to repeat in the log.
  return Guarded(false, [] { return ApplyRedactionsEnabled(); });
}

}  // namespace

void AddRedactionMenuItems(VerdMenu menu) {
  // The items go in at the top, so the separator first, then the command.
  AddMenuSeparator(menu, 0);
  MenuItemProcs procs;
  procs.execute = &RunApply;
  procs.enable = &CanApply;
  AddMenuItem(menu, kApplyName, IDS_MENU_APPLY_REDACTIONS, procs, nullptr, 0, nullptr);
}

}  // namespace vidadi
