// The comments panel's options menu, which is also its context menu when
// no comment is selected: the commands on the document's comments as a
// whole. Review commands and the tracker stay out while no review is open.
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "panel/annot_panel.h"
#include "panel/comments_panel.h"
#include "panel/panel_summary_items.h"
#include "ui/menus/comment_file_items.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"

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
