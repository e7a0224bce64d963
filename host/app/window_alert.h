#pragma once
// Alerts of the window mode: a modal dialog over the active window, with
// its "don't show again" check box where the plug-in asks for one.

namespace verdant {

void InstallWindowAlerts();

}  // namespace verdant
