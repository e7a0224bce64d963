// The comments panel's options menu, which is also its context menu when
// no comment is selected: the commands on the document's comments as a
// whole. Review commands and the tracker stay out while no review is open.
#include "annot_panel.h"
#include "comment_file_items.h"
#include "comments_panel.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "panel_summary_items.h"
#include "string_resources.h"
#include "viewer_documents.h"

namespace vidadi {

VerdMenu BuildPullRightMenu(CVXAnnotPanelHandler& panel) {
  const VerdMenu menu =
      gHost.verdView->NewMenu("VidadiPullRightMenu", "Vidadi:VidadiPullRightMenu", gHost.extension);
  if (menu == nullptr) return nullptr;
  AddPanelSummarizeItem(menu);
  const VXDoc doc = GetUsableDoc(panel.GetDocument());
  if (doc != nullptr && CanImportComments(doc)) {
    AddMenuSeparator(menu, kVerdMenuEnd);
    AddMenuItem(menu, "Vidadi:Import", IDS_PANEL_IMPORT,
                {.execute = &ImportCommentsFromFile, .enable = &CanImportComments}, nullptr,
                kVerdMenuEnd, doc);
    AddPanelExportItem(menu, panel);
  }
  if (gHost.verdView->MenuItemCount(menu) == 0) {
    gHost.verdView->ReleaseMenu(menu);  // nothing to offer: no menu
    return nullptr;
  }
  return menu;
}

}  // namespace vidadi
