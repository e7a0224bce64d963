#include "redaction_context_menu.h"

#include "annot_context_menu.h"
#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "redaction_apply.h"
#include "viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kMenuTitle = "VidadiRightClickMenu";
constexpr const char* kMenuName = "Vidadi:VidadiRightClickMenu";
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
  return Guarded(false, [] { return ApplyRedactionsEnabled(); });
}

}  // namespace

void ShowRedactionContextMenu(VXPageView pageView, double x, double y) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  MenuItemProcs procs;
  procs.execute = &RunApply;
  procs.enable = &CanApply;
  AddMenuItem(menu.get(), kApplyName, IDS_MENU_APPLY_REDACTIONS, procs, nullptr, 0, nullptr);
  AddMenuSeparator(menu.get(), 1);
  FillAnnotContextMenu(menu.get(), pageView, 2);
  view.PopUpMenu(pageView, menu.get(), x, y, true, 0);
}

}  // namespace vidadi
