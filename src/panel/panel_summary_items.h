#pragma once
// What the comments panel offers for summaries and comment files: the
// toolbar's summary button with its menu (print the summary, or make a
// summary file), and the options menu's summary and export items.

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

class CVXAnnotPanelHandler;

/// True when there is a front comments panel and its document may be
/// summarized (not shown inside another application, permissions allow).
bool CanSummarizeFromPanel(void* unused);

/// The will-show procedure of the summary button's menu.
void FillSummarizeMenu(VerdMenu menu, void* unused);

/// The options menu's "Summarize Comments": the summary command with its
/// own settings, shown and enabled while the panel's document may be
/// summarized. A failed run is shown.
void AddPanelSummarizeItem(VerdMenu menu);

/// The options menu's "Export Selected Comments": the selected comments
/// (a group's header standing for every comment below it) into an FDF file
/// the user names; a file that cannot be written is reported.
void AddPanelExportItem(VerdMenu menu, CVXAnnotPanelHandler& panel);

}  // namespace vidadi
