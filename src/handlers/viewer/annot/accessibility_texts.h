#pragma once
// Texts that describe a comment to assistive technology, shared by the
// subtypes' handlers.

namespace vidadi {

class CHostText;
class CPDAnnot;

/// "Open pop-up note" or "Close pop-up note", as the comment's pop-up stands.
void GetPopupActionText(CPDAnnot& annot, CHostText& text);

/// Empties the text, then writes the comment's place among its replies, its
/// author, its modification date and its contents (or a word for none),
/// each after a delimiter.
void AppendVidadIummaryText(CPDAnnot& annot, CHostText& text);

}  // namespace vidadi
