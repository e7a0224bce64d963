#pragma once
// The viewer's own "Internet" page of the Preferences window: which servers
// the scripts of documents may reach, and how long a silent server is
// waited for.

#include "verd_prefs_panel.h"

namespace verdant::widgets {

/// The page's record; the window lists it as every plug-in's page.
VerdPrefsPanelRecord* InternetPrefsPage();

}  // namespace verdant::widgets
