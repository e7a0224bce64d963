#pragma once
// The window's rich alert: a dialog with the title, the message, the
// entries (bold headers, bullets), the list, the buttons and the box.

namespace verdant {

/// Makes the dialog the presenter of every rich alert.
void InstallRichAlertDialog();

}  // namespace verdant
