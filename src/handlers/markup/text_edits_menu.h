#pragma once
// The Text Edits button's drop-down menu: choosing the Text Edits tool, and
// the edits and markups it makes, each acting on the front document's text
// selection or insertion point at once, without choosing a tool; last, the
// how-to page of text edits.

#include "verd_menus.h"

namespace vidadi {

/// The menu, made on first use and kept for the process.
VerdMenu GetTextEditsMenu();

/// Makes the Text Edits tool the active one, with its tip (unless the user
/// asked not to see it again).
void ActivateTextEditsTool();

/// Turns the front document's how-to panel to text edits when it is shown.
void ShowTextEditsHowToIfShown();

}  // namespace vidadi
