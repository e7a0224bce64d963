#pragma once
// The viewer's own "Mail" page of the Preferences window: the SMTP server,
// its port and security, the account and its password (kept in the Secret
// Service, never shown), the sender address and the mail program's name.

#include "verd_prefs_panel.h"

namespace verdant {

/// The page's record; the window lists it beside the plug-ins' pages.
VerdPrefsPanelRecord* MailPrefsPage();
/// Adds the page to the Preferences window (once).
void RegisterMailPrefsPage();

}  // namespace verdant
