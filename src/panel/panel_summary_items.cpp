#include "panel_summary_items.h"

#include "comments_panel.h"
#include "host_error.h"
#include "menu_builders.h"
#include "summarize_items.h"

namespace vidadi {

namespace {

// The client data of the printing item: any non-null pointer.
int gPrinting = 1;

}  // namespace

bool CanSummarizeFromPanel(void*) {
  return Guarded(false, [] { return GetFrontCommentsPanel() != nullptr && CanSummarize(); });
}

void FillSummarizeMenu(VerdMenu menu, void*) {
  Guarded(0, [&] {
    RemoveAllMenuItems(menu);
    AddMenuItem(menu, "Vidadi:Summarize print", IDS_PANEL_SUMMARIZE_PRINT,
                {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeFromPanel}, nullptr,
                kVerdMenuEnd, &gPrinting);
    AddMenuItem(menu, "Vidadi:Summarize view", IDS_PANEL_SUMMARIZE_VIEW,
                {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeFromPanel}, nullptr,
                kVerdMenuEnd, nullptr);
    return 0;
  });
}

}  // namespace vidadi
