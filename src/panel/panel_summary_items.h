#pragma once
// What the comments panel offers for summaries: the toolbar's summary
// button with its menu (print the summary, or make a summary file).

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

/// True when there is a front comments panel and its document may be
/// summarized (not shown inside another application, permissions allow).
bool CanSummarizeFromPanel(void* unused);

/// The will-show procedure of the summary button's menu.
void FillSummarizeMenu(VerdMenu menu, void* unused);

}  // namespace vidadi
