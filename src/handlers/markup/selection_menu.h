#pragma once
// The items the text-markup family adds to the viewer's menu of a text
// selection ("Select"): highlight, highlight with a note, underline,
// strike out, and replace (the text struck out with an empty caret, for
// the replacement to be typed into its note).

namespace vidadi {

/// Adds the hook; once for the process.
void InstallSelectionMenu();

}  // namespace vidadi
