#pragma once
// Edits proposed on the page text: a StrikeOut over text to delete, a
// Caret where text is to go in, and both grouped (the Caret first, with
// intent "Replace") for text to replace.

#include <string_view>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Strikes out the selected text, one StrikeOut per page (with `intent`
/// when one is given); answers the one on the page shown, else the first.
CPDAnnot* MakeStrikeOuts(VXDoc doc, SXAtom intent);

/// Replaces the selected text with `text` (a StrikeOut and a Caret made
/// into one group), or, with nothing selected, inserts it at the insertion
/// point (a Caret). The text becomes the Caret's contents; the insertion
/// point moves after what was selected. Null when the document has
/// neither a selection nor an insertion point.
CPDAnnot* ReplaceOrInsert(VXDoc doc, std::string_view text);

/// Appends typed text to the contents of a Caret made by typing, while it
/// exists; false when it is gone.
bool AppendToCaret(PDAnnot caret, std::string_view text);

/// Backspace or Delete: strikes out the selection, or else the character
/// (or word) before or after the insertion point. True when it struck out.
bool StrikeOutForKey(VXDoc doc, bool forward, bool word);

}  // namespace vidadi
