#pragma once
// What the view a feed panel's driver describes can ask about the panel's
// selection, as methods of the view's object: getSelection([cType]),
// isFeedSelection(), isItemSelection(), isGroupSelection() and getFeed().
// Main thread only.

#include "qshft_table.h"
#include "tracker/script/script_panel_host.h"

namespace vidadi {

/// Adds the methods to the view's object, answering for `panel`.
void AddFeedViewMethods(QSHFTObject viewObject, ScriptPanelHost* panel);
/// The object no longer answers for a panel (the view or the panel went):
/// getSelection then fails and the others give nothing.
void ForgetFeedViewPanel(QSHFTObject viewObject);

}  // namespace vidadi
